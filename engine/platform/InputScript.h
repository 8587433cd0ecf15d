#pragma once
// Timed input for scripted runs, one event a line:
//   1.50 down 0 512 300     touch 0 goes down at (512, 300), window pixels, y up
//   1.60 move 0 520 300
//   1.70 up 0               (or: cancel 0)
//   2.00 key back           (keys: back, menu)
//   2.50 screenshot FILE
// Blank lines and lines starting with '#' are ignored. Times are game seconds
// and must not decrease.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Key, Screenshot };
    double time = 0.0;
    Kind kind = Kind::TouchDown;
    int touchId = 0;
    Point2 location;
    std::string argument;  // key name or screenshot file
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in time order
};

struct InputScriptParseResult {
    std::optional<InputScript> script;
    std::string error;  // "line N: ..." when script is empty
};

InputScriptParseResult parseInputScript(std::string_view text);

}  // namespace engine
