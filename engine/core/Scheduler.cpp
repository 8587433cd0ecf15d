#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats; a timer due "now" must not slip a frame on rounding.
constexpr double kTolerance = 1e-6;
}  // namespace

struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    float interval = 0.f;
    float delay = 0.f;
    unsigned repeat = 0;
    unsigned timesRun = 0;
    double elapsed = 0.0;  // double: sixty float frames must add up to a whole second
    bool delayPending = false;
    bool cancelled = false;
};

struct Scheduler::UpdateEntry {
    const void* target = nullptr;
    int priority = 0;
    uint64_t sequence = 0;
    Callback callback;
    bool cancelled = false;
};

struct Scheduler::TargetState {
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

std::size_t Scheduler::scheduledCount() const
{
    std::size_t count = 0;
    for (const auto& [target, state] : targets_) {
        for (const auto& timer : state.timers) count += timer->cancelled ? 0 : 1;
        if (state.update && !state.update->cancelled) ++count;
    }
    return count;
}

Scheduler::TargetState& Scheduler::stateFor(const void* target, bool paused)
{
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) it->second.paused = paused;
    return it->second;
}

void Scheduler::dropTargetIfEmpty(const void* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    if (it->second.timers.empty() && !it->second.update) targets_.erase(it);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    if (!callback || !target) return;
    TargetState& state = stateFor(target, paused);
    for (auto& timer : state.timers) {
        if (timer->key == key && !timer->cancelled) {
            timer->callback = std::move(callback);
            timer->interval = std::max(0.f, interval);
            timer->repeat = repeat;
            timer->delay = std::max(0.f, delay);
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.f, delay);
    timer->delayPending = timer->delay > 0.f;
    timerOrder_.push_back(timer);
    state.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& timers = it->second.timers;
    for (auto t = timers.begin(); t != timers.end(); ++t) {
        if ((*t)->key == key) {
            (*t)->cancelled = true;
            timers.erase(t);
            break;
        }
    }
    dropTargetIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    for (const auto& timer : it->second.timers) {
        if (timer->key == key) return true;
    }
    return false;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback)
{
    if (!callback || !target) return;
    TargetState& state = stateFor(target, paused);
    if (state.update) {
        state.update->cancelled = true;
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->sequence = nextSequence_++;
    entry->callback = std::move(callback);
    state.update = entry;
    updates_.push_back(std::move(entry));
    updatesNeedSort_ = true;
}

void Scheduler::unscheduleUpdate(const void* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update) return;
    it->second.update->cancelled = true;
    it->second.update.reset();
    dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& timer : it->second.timers) timer->cancelled = true;
    if (it->second.update) it->second.update->cancelled = true;
    it->second.timers.clear();
    it->second.update.reset();
    dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAll()
{
    for (auto& [target, state] : targets_) {
        for (auto& timer : state.timers) timer->cancelled = true;
        if (state.update) state.update->cancelled = true;
    }
    targets_.clear();
    for (auto& entry : updates_) entry->cancelled = true;
    for (auto& timer : timerOrder_) timer->cancelled = true;
}

void Scheduler::pauseTarget(const void* target)
{
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::update(float rawDt)
{
    float dt = rawDt * timeScale_;

    std::erase_if(updates_, [](const auto& entry) { return entry->cancelled; });
    if (updatesNeedSort_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->sequence < b->sequence;
        });
        updatesNeedSort_ = false;
    }
    std::vector<std::shared_ptr<UpdateEntry>> updates = updates_;
    for (auto& entry : updates) {
        if (entry->cancelled || isTargetPaused(entry->target)) continue;
        entry->callback(dt);
    }

    // Timers run in the order they were scheduled, whatever their targets' addresses,
    // so a run replays exactly. The snapshot lets callbacks add or remove any of them.
    std::erase_if(timerOrder_, [](const auto& timer) { return timer->cancelled; });
    std::vector<std::shared_ptr<Timer>> timers = timerOrder_;
    for (auto& timerPtr : timers) {
        Timer& timer = *timerPtr;
        const void* target = timer.target;
        if (timer.cancelled || isTargetPaused(target)) continue;
        timer.elapsed += dt;
        bool finished = false;
        auto fire = [&](float passed) {
            ++timer.timesRun;
            Callback callback = timer.callback;  // the callback may re-schedule and replace it
            callback(passed);
            finished = timer.repeat != kRepeatForever && timer.timesRun > timer.repeat;
        };
        if (timer.delayPending) {
            if (timer.elapsed < timer.delay - kTolerance) continue;
            timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
            timer.delayPending = false;
            fire(timer.delay);
            if (timer.interval <= 0.f) timer.elapsed = 0.f;
        } else if (timer.interval <= 0.f) {
            timer.elapsed = 0.f;
            fire(dt);
        }
        // The tolerance never exceeds half an interval: a tinier interval would otherwise always
        // be due. Read afresh each run, as a callback may re-schedule with another interval.
        auto due = [&] { return timer.interval - std::min(kTolerance, 0.5 * timer.interval); };
        while (!finished && !timer.cancelled && timer.interval > 0.f && timer.elapsed >= due() &&
               !isTargetPaused(target)) {
            timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
            fire(timer.interval);
        }
        if (finished && !timer.cancelled) {
            unschedule(timer.key, target);
        }
    }
}

}  // namespace engine
