// The splash logo's atlas text ("LogoSpine.atlas").

#include "engine/skeleton/SkeletonAtlasReader.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto atlas = engine::parseSkeletonAtlas(fuzzsupport::asText(data, size), &error);
    if (!atlas) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const engine::AtlasRegion& region : atlas->regions) {
        FUZZ_CHECK(atlas->findRegion(region.name) != nullptr);
        FUZZ_CHECK(region.x >= 0 && region.y >= 0 && region.x + region.width <= atlas->width &&
                   region.y + region.height <= atlas->height);
    }
    return 0;
}
