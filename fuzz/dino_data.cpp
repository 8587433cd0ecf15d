// The find sizes "DinoData.xml", for every site key.

#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/SiteKeys.h"
#include "pages/puzzle/DinoDataObj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzzsupport::asText(data, size);
    for (int key : fuzzsupport::kSiteKeys) {
        if (auto record = dunedig::DinoDataObj::fromText(text, key)) FUZZ_CHECK(record->getKey() == key);
    }
    return 0;
}
