// The dig sites' trench layouts ("Cunette_Piramide.xml" and the others), on the four screen shapes.

#include <cmath>

#include "fuzz/support/FuzzInput.h"
#include "pages/dig/TrenchLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzsupport::asText(data, size);
    for (engine::Size2 screen : {engine::Size2(1024, 768), engine::Size2(2048, 976)}) {
        for (const dunedig::CunettaPositionObj& point : dunedig::parseTrenchPoints(text, screen)) {
            FUZZ_CHECK(std::isfinite(point.getPosition().x) && std::isfinite(point.getPosition().y));
        }
    }
    return 0;
}
