#pragma once
// The touch listener a paint node registers for itself: one touch at a time, in scene-graph
// order, routed to the node's four touch handlers. Made on the first registration, dropped
// again (and forgotten) on unregistration, so a node that leaves the stage holds none.

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"

namespace dunedig {

template <class Owner>
class OwnTouchListener {
public:
    OwnTouchListener() = default;
    OwnTouchListener(const OwnTouchListener&) = delete;
    OwnTouchListener& operator=(const OwnTouchListener&) = delete;
    ~OwnTouchListener() { unregister(); }

    /// Registers for `owner` (not retained; it must unregister before it goes) unless
    /// registered already; `swallow` as EventListenerTouchOneByOne says.
    void registerFor(Owner* owner, bool swallow)
    {
        if (!engine::Director::hasInstance()) return;
        if (!listener_) {
            auto* listener = engine::EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [owner](engine::Touch* t, engine::Event* e) { return owner->onTouchBegan(t, e); };
            listener->onTouchMoved = [owner](engine::Touch* t, engine::Event* e) { owner->onTouchMoved(t, e); };
            listener->onTouchEnded = [owner](engine::Touch* t, engine::Event* e) { owner->onTouchEnded(t, e); };
            listener->onTouchCancelled = [owner](engine::Touch* t, engine::Event* e) { owner->onTouchCancelled(t, e); };
            listener_ = listener;
        }
        listener_->setSwallowTouches(swallow);
        if (!listener_->isRegistered()) {
            engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                                     owner);
        }
    }

    void setSwallow(bool swallow)
    {
        if (listener_) listener_->setSwallowTouches(swallow);
    }

    void unregister()
    {
        if (listener_ && listener_->isRegistered() && engine::Director::hasInstance()) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
        }
        listener_.reset();
    }

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

}  // namespace dunedig
