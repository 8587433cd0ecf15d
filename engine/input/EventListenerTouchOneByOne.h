#pragma once
// Hears touches one at a time. A touch is offered to onTouchBegan; returning
// true claims it, and only claimers hear its moves, end and cancellation.

#include <functional>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
public:
    /// Autoreleased; register it with the dispatcher to keep it.
    static EventListenerTouchOneByOne* create() { return createAutoreleased<EventListenerTouchOneByOne>(); }

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

    /// Returns true to claim the touch. Without it the listener never claims anything.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// With swallowing on, a touch this listener claims is offered to no later listener
    /// (one-by-one or all-at-once). Off by default.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    bool swallowTouches_ = false;
};

}  // namespace engine
