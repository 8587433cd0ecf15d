#pragma once
// Actions that take effect at once, in the step that reaches them.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Calls a function. The function may stop this action, stop every action of
/// the node, remove the node or start new actions: the sequence that holds
/// the call stops stepping when it has been stopped.
class CallFunc : public ActionInstant {
public:
    /// Null when `function` is empty.
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunc* clone() const override;
    /// Played backwards the call still happens once.
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void()> function_;
};

/// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    /// Null when `function` is empty.
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void(Node*)> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
    void update(float t) override;
};

/// Removes the node from its parent. With cleanup (the default) the node's
/// actions stop, this one and the sequence holding it included, and the
/// node is freed once the action manager lets go of it, at the end of its step.
/// Without cleanup the node's actions wait, paused, until it is added again
/// (the action manager keeps the node alive meanwhile).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup)
    {
        cleanup_ = cleanup;
        return true;
    }
    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(float t) override;

private:
    bool cleanup_ = true;
};

/// Sets the position.
class Place : public ActionInstant {
public:
    static Place* create(const Point2& position);
    bool init(const Point2& position)
    {
        position_ = position;
        return true;
    }
    Place* clone() const override { return create(position_); }
    void update(float t) override;

private:
    Point2 position_;
};

}  // namespace engine
