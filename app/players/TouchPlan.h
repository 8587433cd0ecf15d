#pragma once
// The hand of a player the program runs: taps, holds, drags, pinches and keys, queued and
// sent through the director's dispatcher as game time comes, the way a person's input
// arrives between frames, and at a child's pace: a finger lands no sooner than
// kMinGapSeconds after the last one lifted, and moves no faster than the speed it is given.

#include <deque>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"

namespace dunedig {

class TouchPlan {
public:
    /// A new touch lands no sooner than this after the last one lifted (and after a key).
    static constexpr double kMinGapSeconds = 0.15;
    /// How long a tap's finger stays down.
    static constexpr double kTapSeconds = 0.08;
    /// A moving finger reports once a frame.
    static constexpr double kMoveSeconds = 1.0 / 60.0;

    /// `fingerSpeed`: the fastest any finger moves, in window pixels a second.
    explicit TouchPlan(float fingerSpeed);

    /// Each queues one gesture after those queued already. Points are window pixels, y up.
    void tap(engine::Point2 at);
    void hold(engine::Point2 at, double seconds);
    /// Down at path[0], along the path at `speed` (at most the finger speed), up at its end.
    void drag(const std::vector<engine::Point2>& path, float speed);
    /// Two fingers on a line through `centre` at `angle` (radians), from `fromApart` to
    /// `toApart` pixels apart over `seconds` (stretched to keep each finger under the speed).
    void pinch(engine::Point2 centre, float angle, float fromApart, float toApart, double seconds);
    /// A press and release of `key`.
    void key(engine::KeyCode key);
    /// Nothing for `seconds` after the gestures queued so far.
    void wait(double seconds);

    /// Sends what is due at game time `now`; a gesture's first event waits for the gap.
    void play(double now);
    /// Nothing queued and no finger down.
    bool idle() const { return gestures_.empty(); }
    /// Fingers that landed so far (a pinch lands two) and keys pressed.
    long touches() const { return touches_; }
    long keys() const { return keys_; }
    float fingerSpeed() const { return fingerSpeed_; }

private:
    enum class Kind { Down, Move, Up, Key, Nothing };
    struct Event {
        double offset;  // seconds after the gesture's start
        Kind kind;
        int finger;
        engine::Point2 at;
        engine::KeyCode key;
    };
    struct Gesture {
        std::vector<Event> events;
        double start = -1.0;  // set when its first event goes out
        std::size_t sent = 0;
        bool paced = true;  // waits for the gap after the last touch or key
    };

    void send(const Event& event);
    /// Points along `path` one frame apart at `speed`, its end included.
    std::vector<engine::Point2> steps(const std::vector<engine::Point2>& path, float speed) const;

    float fingerSpeed_;
    std::deque<Gesture> gestures_;
    double earliest_ = 0.0;  // when the next touch may land
    long touches_ = 0;
    long keys_ = 0;
    int nextFinger_ = 0;
};

}  // namespace dunedig
