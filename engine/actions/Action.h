#pragma once
// Base classes of actions: something that changes a node over time.
//
// The action manager steps every running action once a frame with the
// frame's dt. An interval action counts dt from its first step, so a 1 s
// action started before a frame is done after exactly 1 s of frames.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Actions alive in the process (running, held by a sequence, or waiting to run), for
    /// checks that a page leaves none behind.
    static long liveCount();

    /// Binds the action to `target` (not retained; the action manager keeps the target alive).
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is removed; the target is unbound afterwards.
    virtual void stop();
    virtual bool isDone() const { return true; }
    /// Advances by dt seconds.
    virtual void step(float dt) {}
    /// Applies progress t in [0, 1] (eases may overshoot it).
    virtual void update(float t) {}
    /// A fresh copy that has not started (autoreleased), or null for actions that cannot be copied.
    virtual Action* clone() const { return nullptr; }
    /// An action that plays this one backwards (autoreleased), or null where that has no meaning.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action();
    ~Action() override;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    FiniteTimeAction* clone() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0.f;
};

/// Runs over its duration: each step maps elapsed time to progress.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }
    /// Time past the end after the last step (0 while running); composite actions pass it on.
    float getOvershoot() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0.f; }
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

protected:
    /// Adds dt to the elapsed time. A frame that lands within a microsecond of the end
    /// counts as reaching it: sixty float steps of 1/60 s may sum to just under 1 s.
    float advanceElapsed(float dt);

    float elapsed_ = 0.f;
};

/// Takes effect at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }

private:
    bool done_ = false;
};

}  // namespace engine
