#pragma once
// Actions made of actions: one after another, side by side, repeated.
//
// Boundaries are exact: when a step crosses the end of an inner action, that
// action is finished at exactly its end (update(1)) and stopped, and the rest
// of the step goes to what follows; instant actions on the way run in that
// same step. Inner actions start when they are reached, so a MoveTo after a
// MoveBy starts where the MoveBy ended.
//
// Driven through update(t) (under an ease or inside another composite) these
// actions move forward only: a time before the start of the inner action in
// progress holds it at its start, and time past the end finishes everything.
//
// An inner action may stop the composite from its callback (or remove the
// node); the composite then stops stepping at once.

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Runs its actions one after another; its duration is the sum of theirs.
class Sequence : public ActionInterval {
public:
    /// Null when the list is empty or holds a null action. The actions are retained, not copied.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(A*... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    /// The reversed actions in the opposite order; null if one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return finished_; }
    void step(float dt) override;
    void update(float t) override;

private:
    void seek(float time);

    struct Part {
        RefPtr<FiniteTimeAction> action;
        float end = 0.f;  // running sum of durations: where the action ends
    };
    std::vector<Part> parts_;
    std::size_t current_ = 0;  // first part not finished
    bool currentStarted_ = false;
    bool finished_ = false;
    unsigned generation_ = 0;  // changes on start and stop, so a step notices it was stopped
};

/// Runs its actions side by side; its duration is the longest of theirs.
class Spawn : public ActionInterval {
public:
    /// Null when the list is empty or holds a null action.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(A*... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    /// Each action reversed, the shorter ones delayed so that all end together as they began.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return remaining_ == 0; }
    void step(float dt) override;
    void update(float t) override;

private:
    void seek(float time);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
    std::size_t remaining_ = 0;
    unsigned generation_ = 0;
};

/// Runs an action `times` times, restarting it each time (a MoveBy repeated
/// three times moves three times as far).
class Repeat : public ActionInterval {
public:
    /// Null when `action` is null or `times` is 0.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return finished_; }
    void step(float dt) override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return action_.get(); }
    unsigned getTimes() const { return times_; }

private:
    void seek(float time);

    RefPtr<FiniteTimeAction> action_;
    unsigned times_ = 1;
    unsigned done_ = 0;  // finished runs
    bool innerRunning_ = false;
    bool finished_ = false;
    unsigned generation_ = 0;
};

/// Restarts an action whenever it ends, carrying the time past its end into
/// the next run; never done. A very long step runs at most
/// kMaxRunsPerStep runs and drops the whole runs beyond them.
class RepeatForever : public Action {
public:
    static constexpr unsigned kMaxRunsPerStep = 10000;

    /// Null when `action` is null or lasts 0 s (it would restart without end).
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return action_.get(); }

private:
    RefPtr<ActionInterval> action_;
    float time_ = 0.f;  // into the current run
    unsigned generation_ = 0;
};

/// Steps an action with dt × rate (rate 2 plays it twice as fast).
class Speed : public Action {
public:
    /// Null when `action` is null or rate is negative or not finite.
    static Speed* create(Action* action, float rate);
    bool init(Action* action, float rate);

    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return action_->isDone(); }
    void step(float dt) override { action_->step(dt * rate_); }
    float getSpeed() const { return rate_; }
    /// Ignored when negative or not finite.
    void setSpeed(float rate);
    Action* getInnerAction() const { return action_.get(); }

private:
    RefPtr<Action> action_;
    float rate_ = 1.f;
};

}  // namespace engine
