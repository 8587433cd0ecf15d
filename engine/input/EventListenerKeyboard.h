#pragma once
// Hears key presses and releases (the back key above all).

#include <functional>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    /// Autoreleased; register it with the dispatcher to keep it.
    static EventListenerKeyboard* create() { return createAutoreleased<EventListenerKeyboard>(); }

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
