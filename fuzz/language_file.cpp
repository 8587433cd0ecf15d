// The language files ("Localized_en" and the others).

#include "framework/localization/LocalizedStringsParser.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dunedig::LocalizedStringTable table;
    dunedig::parseLocalizedStrings(fuzzsupport::asText(data, size), table);
    for (const auto& [key, text] : table) FUZZ_CHECK(key.find('\n') == std::string::npos);
    return 0;
}
