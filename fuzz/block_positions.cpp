// The block positions of the mountain and ground pages ("MontagnaPosition.xml",
// "TerrenoPosition.xml"), on the background sizes of the four screen shapes.

#include <cmath>

#include "fuzz/support/FuzzInput.h"
#include "pages/entrance/BlockPositions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzsupport::asText(data, size);
    for (engine::Size2 picture : {engine::Size2(2048, 1536), engine::Size2(1, 1), engine::Size2(0, 768)}) {
        for (engine::Point2 point : dunedig::parseBlockPositions(text, picture, {1024, 768})) {
            FUZZ_CHECK(std::isfinite(point.x) && std::isfinite(point.y));
        }
    }
    return 0;
}
