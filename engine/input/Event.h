#pragma once
// What a listener callback is told about the event it is handling.
// Events live on the dispatcher's stack: a callback must not keep the pointer.

#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Event {
public:
    /// Keeps the event from the listeners after the current one. For a one-by-one touch
    /// listener it acts like swallowing for this touch and this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// Used by the dispatcher before offering the event to the next touch.
    void resetPropagation() { stopped_ = false; }

private:
    bool stopped_ = false;
};

class EventTouch : public Event {
public:
    explicit EventTouch(TouchPhase phase) : phase_(phase) {}
    TouchPhase getPhase() const { return phase_; }

private:
    TouchPhase phase_;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
