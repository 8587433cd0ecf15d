// The piece catalogue "imageData.xml", loaded for every figure as the puzzle page loads it.

#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/SiteKeys.h"
#include "pages/puzzle/modelPackConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzsupport::asText(data, size);
    dunedig::modelPackConfig catalogue;
    for (int figure : fuzzsupport::kSiteKeys) {
        catalogue.loadCharacterFromText(text, 10, 1, figure);
        std::vector<const dunedig::configObject*> placed;
        catalogue.getDefaultObjects(placed);
        for (const dunedig::configObject* object : placed) FUZZ_CHECK(object != nullptr);
        for (const auto& [id, category] : catalogue.getCategories()) {
            FUZZ_CHECK(category && category->id == id);
            for (const auto& [objectId, object] : category->objects) {
                FUZZ_CHECK(catalogue.getObject(objectId, id) == object.get());
            }
        }
    }
    return 0;
}
