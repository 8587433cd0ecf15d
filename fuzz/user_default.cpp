// The stored settings "UserDefault.xml": whatever a store file holds, what the store writes
// back reads again as the same values.

#include "engine/core/UserDefault.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Stores in a folder that does not exist touch no disk: decode and encode never flush.
    engine::UserDefault store("/nonexistent/dunedig-fuzz");
    store.decode(fuzzsupport::asText(data, size));
    const std::string written = store.encode();
    engine::UserDefault again("/nonexistent/dunedig-fuzz");
    FUZZ_CHECK(again.decode(written));
    FUZZ_CHECK(again.encode() == written);
    return 0;
}
