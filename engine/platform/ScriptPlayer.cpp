#include "engine/platform/ScriptPlayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {
// Script times are written in seconds with two decimals; frames land on multiples of 1/60.
constexpr double kTolerance = 1e-6;
}  // namespace

void ScriptPlayer::playDue(double gameTime, const std::function<void(const std::string&)>& screenshot)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    while (next_ < script_.events.size() && script_.events[next_].time <= gameTime + kTolerance) {
        const ScriptEvent& event = script_.events[next_++];
        if (event.kind == ScriptEvent::Kind::TouchDown || event.kind == ScriptEvent::Kind::TouchMove) {
            lastLocation_[event.touchId] = event.location;
        }
        TouchPoint point{event.touchId, lastLocation_[event.touchId]};
        switch (event.kind) {
        case ScriptEvent::Kind::TouchDown: dispatcher->dispatchTouchEvent(TouchPhase::Began, point); break;
        case ScriptEvent::Kind::TouchMove: dispatcher->dispatchTouchEvent(TouchPhase::Moved, point); break;
        case ScriptEvent::Kind::TouchUp: dispatcher->dispatchTouchEvent(TouchPhase::Ended, point); break;
        case ScriptEvent::Kind::TouchCancel: dispatcher->dispatchTouchEvent(TouchPhase::Cancelled, point); break;
        case ScriptEvent::Kind::Key: {
            KeyCode key = event.argument == "menu" ? KeyCode::KEY_MENU : KeyCode::KEY_BACK;
            dispatcher->dispatchKeyEvent(key, true);
            dispatcher->dispatchKeyEvent(key, false);
            break;
        }
        case ScriptEvent::Kind::Screenshot:
            if (screenshot) screenshot(event.argument);
            break;
        }
    }
}

double ScriptPlayer::lastEventTime() const { return script_.events.empty() ? 0.0 : script_.events.back().time; }

}  // namespace engine
