#include "framework/localization/LanguageCode.h"

#include <algorithm>
#include <array>

#include "engine/core/PlatformInfo.h"

namespace dunedig {

std::string localizedLanguageCode(std::string_view deviceLanguage)
{
    // The languages the game has texts and pictures for, besides English.
    static constexpr std::array<std::string_view, 9> kTranslated = {"zh", "fr", "it", "de", "es",
                                                                    "ru", "ko", "ja", "pt"};
    auto code = engine::PlatformInfo::parseLanguageCode(deviceLanguage);
    if (code && std::find(kTranslated.begin(), kTranslated.end(), *code) != kTranslated.end()) return *code;
    return "en";
}

std::string currentLanguageCode()
{
    return localizedLanguageCode(engine::PlatformInfo::getInstance().languageCode());
}

}  // namespace dunedig
