#include "engine/actions/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return createAutoreleased<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function)
{
    function_ = std::move(function);
    return static_cast<bool>(function_);
}

CallFunc* CallFunc::clone() const { return create(function_); }

void CallFunc::update(float t)
{
    // The call may stop the sequence that owns this action and drop the last reference to it.
    RefPtr<CallFunc> keepAlive(this);
    function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function)
{
    function_ = std::move(function);
    return static_cast<bool>(function_);
}

CallFuncN* CallFuncN::clone() const { return create(function_); }

void CallFuncN::update(float t)
{
    if (!target_) return;
    RefPtr<CallFuncN> keepAlive(this);
    RefPtr<Node> node(target_);
    function_(node.get());
}

Show* Show::create() { return createAutoreleased<Show>(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float t)
{
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float t)
{
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::update(float t)
{
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }
void RemoveSelf::update(float t)
{
    if (!target_) return;
    RefPtr<RemoveSelf> keepAlive(this);
    RefPtr<Node> node(target_);
    node->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Point2& position) { return createAutoreleased<Place>(position); }
void Place::update(float t)
{
    if (target_) target_->setPosition(position_);
}

}  // namespace engine

