// The encrypted settings file: read as the service reads it, and the same body written
// plain and sealed, which must read alike.

#include "framework/services/EncryptedSettingsService.h"
#include "framework/services/SettingsCipher.h"
#include "fuzz/support/FuzzInput.h"

namespace {

using dunedig::EncryptedSettingsService;

const std::string& cipherKey()
{
    static const std::string key(dunedig::SettingsCipher::kKeySize, '\x5a');
    return key;
}

bool decodes(std::string_view file)
{
    EncryptedSettingsService service("/nonexistent/dunedig-fuzz");
    return service.decode(file, [] { return cipherKey(); });
}

std::string headerFor(std::string_view cipher)
{
    return std::string(EncryptedSettingsService::kFileMagic) + std::string(cipher) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input = fuzzsupport::asText(data, size);
    decodes(input);

    if (!EncryptedSettingsService::encrypts()) return 0;
    const bool plain = decodes(headerFor(EncryptedSettingsService::kPlainName) + std::string(input));
    const std::string header = headerFor(dunedig::SettingsCipher::name());
    const auto sealed = dunedig::SettingsCipher::seal(cipherKey(), header, input);
    FUZZ_CHECK(sealed.has_value());
    FUZZ_CHECK(decodes(header + *sealed) == plain);
    return 0;
}
