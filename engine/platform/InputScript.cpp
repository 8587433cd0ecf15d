#include "engine/platform/InputScript.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/NumberText.h"

namespace engine {

namespace {

bool toDouble(const std::string& text, double& out)
{
    std::optional<double> value = parseDouble(text);
    if (!value || !std::isfinite(*value)) return false;
    out = *value;
    return true;
}

// A window coordinate: a number a float holds (a float cast of 1e39 would be undefined).
bool toCoordinate(const std::string& text, float& out)
{
    double value = 0.0;
    if (!toDouble(text, value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

bool toInt(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

InputScriptParseResult parseInputScript(std::string_view text)
{
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    double lastTime = 0.0;
    auto fail = [&](const std::string& why) {
        return InputScriptParseResult{std::nullopt, "line " + std::to_string(lineNumber) + ": " + why};
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;

        ScriptEvent event;
        if (!toDouble(w[0], event.time) || event.time < 0) return fail("the time '" + w[0] + "' is not a number of seconds");
        if (event.time < lastTime) return fail("times must not go back (" + w[0] + " after " + std::to_string(lastTime) + ")");
        lastTime = event.time;
        if (w.size() < 2) return fail("missing the event (down, move, up, cancel, key or screenshot)");
        const std::string& verb = w[1];
        if (verb == "down" || verb == "move") {
            if (w.size() != 5 || !toInt(w[2], event.touchId) || !toCoordinate(w[3], event.location.x) ||
                !toCoordinate(w[4], event.location.y) || event.touchId < 0)
                return fail("write '" + verb + " ID X Y', for example '1.5 " + verb + " 0 512 300'");
            event.kind = verb == "down" ? ScriptEvent::Kind::TouchDown : ScriptEvent::Kind::TouchMove;
        } else if (verb == "up" || verb == "cancel") {
            if (w.size() != 3 || !toInt(w[2], event.touchId) || event.touchId < 0)
                return fail("write '" + verb + " ID', for example '1.7 " + verb + " 0'");
            event.kind = verb == "up" ? ScriptEvent::Kind::TouchUp : ScriptEvent::Kind::TouchCancel;
        } else if (verb == "key") {
            if (w.size() != 3 || (w[2] != "back" && w[2] != "menu")) return fail("write 'key back' or 'key menu'");
            event.kind = ScriptEvent::Kind::Key;
            event.argument = w[2];
        } else if (verb == "screenshot") {
            if (w.size() != 3) return fail("write 'screenshot FILE' (a file name without spaces)");
            event.kind = ScriptEvent::Kind::Screenshot;
            event.argument = w[2];
        } else {
            return fail("unknown event '" + verb + "' (down, move, up, cancel, key or screenshot)");
        }
        script.events.push_back(std::move(event));
    }
    return {script, ""};
}

}  // namespace engine
