#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/IntervalActions.h"

namespace engine {

namespace {

bool anyNull(const std::vector<FiniteTimeAction*>& actions)
{
    return std::any_of(actions.begin(), actions.end(), [](const FiniteTimeAction* a) { return !a; });
}

}  // namespace

// --- Sequence ----------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty() || anyNull(actions)) return false;
    float end = 0.f;
    parts_.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        end += std::max(0.f, action->getDuration());
        parts_.push_back({RefPtr<FiniteTimeAction>(action), end});
    }
    // The same sum as the last end, so "elapsed ≥ duration" and "last action finished" agree.
    return initWithDuration(end);
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : parts_) {
        FiniteTimeAction* copy = part.action->clone();
        if (!copy) return nullptr;
        copies.push_back(copy);
    }
    return create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        FiniteTimeAction* back = it->action->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++generation_;
    current_ = 0;
    finished_ = false;
    parts_.front().action->startWithTarget(target);
    currentStarted_ = true;
}

void Sequence::stop()
{
    ++generation_;
    if (currentStarted_ && current_ < parts_.size()) {
        currentStarted_ = false;
        parts_[current_].action->stop();
    }
    ActionInterval::stop();
}

void Sequence::step(float dt)
{
    seek(advanceElapsed(dt));
}

void Sequence::update(float t) { seek(t * duration_); }

void Sequence::seek(float time)
{
    const unsigned generation = generation_;
    auto stopped = [&] { return generation_ != generation || !target_; };
    if (!target_) return;
    while (current_ < parts_.size()) {
        const Part& part = parts_[current_];
        FiniteTimeAction* action = part.action.get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (time < part.end) {
            float duration = action->getDuration();
            if (duration > 0.f) {
                float start = part.end - duration;
                float t = (time - start) / duration;
                action->update(current_ == 0 ? t : std::max(t, 0.f));
            }
            return;
        }
        action->update(1.f);
        if (stopped()) return;
        currentStarted_ = false;
        action->stop();
        ++current_;
    }
    finished_ = true;
}

// --- Spawn -------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty() || anyNull(actions)) return false;
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    running_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) {
        FiniteTimeAction* copy = action->clone();
        if (!copy) return nullptr;
        copies.push_back(copy);
    }
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        float lead = duration_ - action->getDuration();
        if (lead > 0.f) back = Sequence::create(DelayTime::create(lead), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++generation_;
    const unsigned generation = generation_;
    running_.assign(actions_.size(), true);
    remaining_ = actions_.size();
    for (auto& action : actions_) {
        action->startWithTarget(target);
        if (generation_ != generation) return;
    }
}

void Spawn::stop()
{
    ++generation_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        actions_[i]->stop();
    }
    remaining_ = 0;
    ActionInterval::stop();
}

void Spawn::step(float dt)
{
    seek(advanceElapsed(dt));
}

void Spawn::update(float t) { seek(t * duration_); }

void Spawn::seek(float time)
{
    const unsigned generation = generation_;
    for (std::size_t i = 0; i < actions_.size() && target_ && generation_ == generation; ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        float duration = action->getDuration();
        float t = duration > 0.f ? time / duration : 1.f;
        if (t < 1.f) {
            action->update(t);
            continue;
        }
        action->update(1.f);
        if (generation_ != generation || !target_) return;
        running_[i] = false;
        --remaining_;
        action->stop();
    }
}

// --- Repeat ------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action || times == 0) return false;
    action_ = action;
    times_ = times;
    return initWithDuration(std::max(0.f, action->getDuration()) * static_cast<float>(times));
}

Repeat* Repeat::clone() const
{
    FiniteTimeAction* copy = action_->clone();
    return copy ? create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = action_->reverse();
    return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    ++generation_;
    done_ = 0;
    finished_ = false;
    action_->startWithTarget(target);
    innerRunning_ = true;
}

void Repeat::stop()
{
    ++generation_;
    if (innerRunning_) {
        innerRunning_ = false;
        action_->stop();
    }
    ActionInterval::stop();
}

void Repeat::step(float dt)
{
    seek(advanceElapsed(dt));
}

void Repeat::update(float t) { seek(t * duration_); }

void Repeat::seek(float time)
{
    const unsigned generation = generation_;
    auto stopped = [&] { return generation_ != generation || !target_; };
    if (!target_) return;
    const float each = std::max(0.f, action_->getDuration());
    while (done_ < times_) {
        if (!innerRunning_) {
            action_->startWithTarget(target_);
            innerRunning_ = true;
            if (stopped()) return;
        }
        // The same product as the duration, so the last run ends exactly when the repeat does.
        float end = each * static_cast<float>(done_ + 1);
        if (time < end) {
            if (each > 0.f) {
                float t = (time - each * static_cast<float>(done_)) / each;
                action_->update(done_ == 0 ? t : std::max(t, 0.f));
            }
            return;
        }
        action_->update(1.f);
        if (stopped()) return;
        innerRunning_ = false;
        action_->stop();
        ++done_;
    }
    finished_ = true;
}

// --- RepeatForever -----------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action)
{
    if (!action || !(action->getDuration() > 0.f)) return false;
    action_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const
{
    ActionInterval* copy = action_->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = action_->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    ++generation_;
    time_ = 0.f;
    action_->startWithTarget(target);
}

void RepeatForever::stop()
{
    ++generation_;
    if (target_) action_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    const unsigned generation = generation_;
    auto stopped = [&] { return generation_ != generation || !target_; };
    if (!target_) return;
    const float each = action_->getDuration();
    time_ += dt;
    for (unsigned runs = 0; time_ >= each; ++runs) {
        action_->update(1.f);
        if (stopped()) return;
        action_->stop();
        time_ -= each;
        if (runs + 1 >= kMaxRunsPerStep) time_ = std::fmod(time_, each);
        action_->startWithTarget(target_);
        if (stopped()) return;
    }
    action_->update(time_ / each);
}

// --- Speed -------------------------------------------------------------------------

Speed* Speed::create(Action* action, float rate) { return createAutoreleased<Speed>(action, rate); }

bool Speed::init(Action* action, float rate)
{
    if (!action || !std::isfinite(rate) || rate < 0.f) return false;
    action_ = action;
    rate_ = rate;
    return true;
}

void Speed::setSpeed(float rate)
{
    if (std::isfinite(rate) && rate >= 0.f) rate_ = rate;
}

Speed* Speed::clone() const
{
    Action* copy = action_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

Speed* Speed::reverse() const
{
    Action* back = action_->reverse();
    return back ? create(back, rate_) : nullptr;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void Speed::stop()
{
    if (target_) action_->stop();
    Action::stop();
}

}  // namespace engine
