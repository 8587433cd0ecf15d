// The cleaning page's piece layout "CleanPositions.xml", for every site key.

#include <cmath>

#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/SiteKeys.h"
#include "pages/clean/CleanPositions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzsupport::asText(data, size);
    for (int key : fuzzsupport::kSiteKeys) {
        const dunedig::CleanSiteLayout layout = dunedig::parseCleanLayout(text, key);
        for (engine::Point2 corner : layout.corners) {
            const engine::Point2 screen = dunedig::tableToScreen(corner, {2048, 1536}, {1024, 768});
            FUZZ_CHECK(std::isfinite(screen.x) && std::isfinite(screen.y));
        }
    }
    return 0;
}
