// The timed input of --script.

#include <cmath>

#include "engine/platform/InputScript.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const engine::InputScriptParseResult result = engine::parseInputScript(fuzzsupport::asText(data, size));
    if (!result.script) {
        FUZZ_CHECK(!result.error.empty());
        return 0;
    }
    double last = 0.0;
    for (const engine::ScriptEvent& event : result.script->events) {
        FUZZ_CHECK(std::isfinite(event.time) && event.time >= last);
        FUZZ_CHECK(std::isfinite(event.location.x) && std::isfinite(event.location.y));
        last = event.time;
    }
    return 0;
}
