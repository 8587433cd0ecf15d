/*
 * Turns gestures into timed touch and key events and feeds them to the engine's dispatcher as game
 * time passes. The gesture methods only queue: each builds a list of events with offsets from a
 * start that isn't known yet. play(), called with the current time, starts the gesture at the
 * front, sends what has come due and moves on once its last event is out, so gestures never
 * overlap. Waits sit in the same queue and hold back whatever was queued after them.
 */
#include "app/players/TouchPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"

namespace dunedig {

namespace {

// Platform ids of the player's fingers, apart from the mouse's and a touch screen's.
constexpr int64_t kFingerBase = int64_t{1} << 40;
// Frame times are sums of float steps: an event due "now" must not slip a frame.
constexpr double kTolerance = 1e-6;

float distance(engine::Point2 a, engine::Point2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

// The floor of 1 keeps the clamp in steps() valid, its upper bound never under its lower, and the
// division in pinch() away from zero.
TouchPlan::TouchPlan(float fingerSpeed) : fingerSpeed_(std::max(fingerSpeed, 1.f)) {}

void TouchPlan::tap(engine::Point2 at) { hold(at, kTapSeconds); }

void TouchPlan::hold(engine::Point2 at, double seconds)
{
    Gesture gesture;
    // The finger stays down for at least one move step, even when `seconds` is zero or negative.
    gesture.events = {{0.0, Kind::Down, 0, at, engine::KeyCode::KEY_NONE},
                      {std::max(seconds, kMoveSeconds), Kind::Up, 0, at, engine::KeyCode::KEY_NONE}};
    gestures_.push_back(std::move(gesture));
}

// Cuts each leg into equal steps no longer than the stride: 25 pixels at a stride of 10 give
// ceil(2.5) = 3 steps of about 8.3. The path's first point is left out, since drag() puts the
// finger down there, and a leg of no length still yields one point.
std::vector<engine::Point2> TouchPlan::steps(const std::vector<engine::Point2>& path, float speed) const
{
    const float stride = std::clamp(speed, 1.f, fingerSpeed_) * static_cast<float>(kMoveSeconds);
    std::vector<engine::Point2> points;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const engine::Point2 from = path[i - 1];
        const engine::Point2 to = path[i];
        const int count = std::max(1, static_cast<int>(std::ceil(distance(from, to) / stride)));
        for (int k = 1; k <= count; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(count);
            points.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }
    return points;
}

void TouchPlan::drag(const std::vector<engine::Point2>& path, float speed)
{
    if (path.empty()) return;
    Gesture gesture;
    gesture.events.push_back({0.0, Kind::Down, 0, path.front(), engine::KeyCode::KEY_NONE});
    double offset = 0.0;
    for (const engine::Point2 point : steps(path, speed)) {
        offset += kMoveSeconds;
        gesture.events.push_back({offset, Kind::Move, 0, point, engine::KeyCode::KEY_NONE});
    }
    // The finger lifts one step after its last move. A path of a single point has no moves and so
    // becomes a short tap.
    gesture.events.push_back({offset + kMoveSeconds, Kind::Up, 0, path.back(), engine::KeyCode::KEY_NONE});
    gestures_.push_back(std::move(gesture));
}

void TouchPlan::pinch(engine::Point2 centre, float angle, float fromApart, float toApart, double seconds)
{
    // Each finger covers half the change; slower fingers take longer rather than jump.
    const double fastest = std::fabs(toApart - fromApart) / 2.0 / fingerSpeed_;
    // With a finger speed of 50, going from 100 to 300 apart moves each finger 100 pixels and so
    // lasts at least 2 s, even if `seconds` asks for 0.5.
    const double length = std::max({seconds, fastest, kMoveSeconds});
    const int frames = std::max(1, static_cast<int>(std::ceil(length / kMoveSeconds)));
    const engine::Point2 along{std::cos(angle), std::sin(angle)};
    // The fingers sit on opposite sides of the centre, `side` being -1 or 1: 100 apart puts them
    // 50 pixels either way along the angle.
    auto finger = [&](int side, float apart) {
        const float half = apart / 2.f * static_cast<float>(side);
        return engine::Point2{centre.x + along.x * half, centre.y + along.y * half};
    };
    Gesture gesture;
    gesture.events.push_back({0.0, Kind::Down, 0, finger(-1, fromApart), engine::KeyCode::KEY_NONE});
    gesture.events.push_back({0.0, Kind::Down, 1, finger(1, fromApart), engine::KeyCode::KEY_NONE});
    for (int k = 1; k <= frames; ++k) {
        const float apart = fromApart + (toApart - fromApart) * static_cast<float>(k) / static_cast<float>(frames);
        const double offset = k * kMoveSeconds;
        gesture.events.push_back({offset, Kind::Move, 0, finger(-1, apart), engine::KeyCode::KEY_NONE});
        gesture.events.push_back({offset, Kind::Move, 1, finger(1, apart), engine::KeyCode::KEY_NONE});
    }
    const double end = (frames + 1) * kMoveSeconds;
    gesture.events.push_back({end, Kind::Up, 1, finger(1, toApart), engine::KeyCode::KEY_NONE});
    gesture.events.push_back({end, Kind::Up, 0, finger(-1, toApart), engine::KeyCode::KEY_NONE});
    gestures_.push_back(std::move(gesture));
}

void TouchPlan::key(engine::KeyCode key)
{
    Gesture gesture;
    gesture.events = {{0.0, Kind::Key, 0, {}, key}};
    gestures_.push_back(std::move(gesture));
}

void TouchPlan::wait(double seconds)
{
    Gesture gesture;
    gesture.events = {{std::max(seconds, 0.0), Kind::Nothing, 0, {}, engine::KeyCode::KEY_NONE}};
    // An unpaced wait starts at once and leaves earliest_ alone, so it runs alongside the minimum
    // gap after a gesture instead of adding to it.
    gesture.paced = false;
    gestures_.push_back(std::move(gesture));
}

void TouchPlan::play(double now)
{
    while (!gestures_.empty()) {
        Gesture& gesture = gestures_.front();
        // A negative start marks a gesture that hasn't begun. Its clock is set in the frame it
        // begins, so time spent queued doesn't make its events due early.
        if (gesture.start < 0.0) {
            if (gesture.paced && now + kTolerance < earliest_) return;
            gesture.start = now;
        }
        // A late frame sends everything that has come due, in order: with moves at 0.1 and 0.2 s,
        // a frame 0.25 s after the start sends both.
        while (gesture.sent < gesture.events.size() &&
               gesture.start + gesture.events[gesture.sent].offset <= now + kTolerance) {
            send(gesture.events[gesture.sent++]);
        }
        // Events are still to come, so the gesture stays in front and the rest of the queue waits
        // for a later frame.
        if (gesture.sent < gesture.events.size()) return;
        // Measured from the frame the last finger lifted, whenever that frame came.
        if (gesture.paced) earliest_ = now + kMinGapSeconds;
        gestures_.pop_front();
    }
}

void TouchPlan::send(const Event& event)
{
    // Without a director the event is dropped and not counted, yet play() has already stepped past
    // it, so the queue still drains.
    if (!engine::Director::hasInstance()) return;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const engine::TouchPoint point{kFingerBase + event.finger, event.at};
    switch (event.kind) {
    case Kind::Down:
        // Counted per finger put down, so a pinch adds two.
        ++touches_;
        dispatcher->dispatchTouchEvent(engine::TouchPhase::Began, point);
        break;
    case Kind::Move: dispatcher->dispatchTouchEvent(engine::TouchPhase::Moved, point); break;
    case Kind::Up: dispatcher->dispatchTouchEvent(engine::TouchPhase::Ended, point); break;
    case Kind::Key:
        ++keys_;
        // Press and release go out in the same call, and the pair counts as one key.
        dispatcher->dispatchKeyEvent(event.key, true);
        dispatcher->dispatchKeyEvent(event.key, false);
        break;
    case Kind::Nothing: break;
    }
}

}  // namespace dunedig
