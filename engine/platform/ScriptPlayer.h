#pragma once
// Feeds a timed input script into the director's dispatcher as game time passes,
// and says when a scripted screenshot is due. The same player serves headless and
// window runs; the runner calls it after each frame.

#include <functional>
#include <map>
#include <string>

#include "engine/platform/InputScript.h"

namespace engine {

class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    /// Dispatches every event due at `gameTime` (input events) and calls
    /// `screenshot(file)` for every due screenshot, in script order.
    void playDue(double gameTime, const std::function<void(const std::string& file)>& screenshot);
    bool finished() const { return next_ >= script_.events.size(); }
    /// Time of the last event, 0 for an empty script.
    double lastEventTime() const;

private:
    InputScript script_;
    std::size_t next_ = 0;
    std::map<int, Point2> lastLocation_;  // "up" lines give no place: the finger lifts where it was
};

}  // namespace engine
