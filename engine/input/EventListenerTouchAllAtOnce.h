#pragma once
// Hears every touch of an event together (pinch zoom and other gestures).
// It gets the touches that no one-by-one listener swallowed, in the order
// the platform reported them; a callback is not called with an empty list.

#include <functional>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    /// Autoreleased; register it with the dispatcher to keep it.
    static EventListenerTouchAllAtOnce* create() { return createAutoreleased<EventListenerTouchAllAtOnce>(); }

    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
    bool init() { return true; }

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;
};

}  // namespace engine
