#pragma once
// The desktop mouse as one or two fingers: the left button is a finger; a press made
// with a modifier held adds a second finger mirrored around the window centre, so that
// one drag pinches.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

class MouseFingers {
public:
    /// Platform ids of the two fingers; apart from the small ids of input scripts.
    static constexpr int64_t kFinger = 1000;
    static constexpr int64_t kMirrorFinger = 1001;

    /// One report for the dispatcher, in the order it must be dispatched.
    struct Report {
        TouchPhase phase;
        std::vector<TouchPoint> points;
    };

    /// `window` is the window size in pixels; mouse positions are window pixels, y down.
    explicit MouseFingers(Size2 window) : window_(window) {}

    /// A press while the fingers are still down (their release was lost) first cancels them.
    std::vector<Report> press(int x, int y, bool mirrored);
    /// Nothing while no finger is down (the mouse merely hovers), except after
    /// `swallowsNextPress`: then `reallyHeld` (the button as the hardware has it now)
    /// tells that the press the platform swallowed has happened, and the finger lands here.
    std::vector<Report> move(int x, int y, bool mirrored = false, bool reallyHeld = false);
    /// After `swallowsNextPress`, a release without a press ends the press the platform
    /// swallowed: the finger lands and lifts here.
    std::vector<Report> release(int x, int y, bool mirrored = false);
    /// The window went away (minimised, lost the focus) with the button down: its release
    /// will never come, so the fingers are cancelled now. Nothing when no finger is down.
    std::vector<Report> cancel();

    /// The platform still believes the button held although it was released while the
    /// window was away: it will drop the next press as a repeat and report only its release.
    void swallowsNextPress() { swallowing_ = true; }
    bool awaitsSwallowedPress() const { return swallowing_ && !down_; }

    bool isDown() const { return down_; }

private:
    Point2 toGame(int x, int y) const;
    Point2 mirror(Point2 p) const { return {window_.width - p.x, window_.height - p.y}; }
    std::vector<TouchPoint> fingersAt(Point2 p) const;

    Size2 window_;
    bool down_ = false;
    bool mirrored_ = false;
    bool swallowing_ = false;
    Point2 last_;
};

}  // namespace engine
