#pragma once
// Timers and per-frame updates, keyed by an opaque target pointer.
//
// Time only moves when the director calls update(dt). Timers carry leftover
// time over, so a 0.5 s timer stepped by 0.35 s frames fires at 0.70 and
// 1.05, and a long step fires it several times. Adding or removing timers
// from inside a callback is safe; a timer added during an update first runs
// in the next one.

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    /// Priority of the action manager's update: before every other update.
    static constexpr int kSystemPriority = INT_MIN;

    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules (or re-schedules, keeping its elapsed time) the timer `key` of `target`.
    /// interval 0 runs every frame. The first run comes after `delay` when delay > 0,
    /// else after `interval`; `repeat` extra runs follow, each `interval` apart.
    /// `paused` applies only when the target is not known yet.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    /// Calls `callback(dt)` every frame; lower priorities run first, equal ones in order of scheduling.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    /// Pausing applies to what the target has scheduled; a target with nothing scheduled is
    /// forgotten, and its next timer takes the `paused` flag it is scheduled with.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Timers and per-frame updates scheduled and not yet unscheduled, paused ones included.
    std::size_t scheduledCount() const;

    /// Multiplies every dt handed to callbacks (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// Advances every timer and update by dt seconds.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetState;

    TargetState& stateFor(const void* target, bool paused);
    void dropTargetIfEmpty(const void* target);

    std::unordered_map<const void*, TargetState> targets_;
    std::vector<std::shared_ptr<Timer>> timerOrder_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    bool updatesNeedSort_ = false;
    float timeScale_ = 1.f;
    uint64_t nextSequence_ = 0;
};

}  // namespace engine
