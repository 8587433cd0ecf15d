#include "framework/localization/LanguageCode.h"

#include <algorithm>

#include "engine/core/PlatformInfo.h"

namespace dunedig {

namespace {
// The languages the game has texts and pictures for, besides English.
constexpr std::array<std::string_view, 9> kTranslated = {"zh", "fr", "it", "de", "es", "ru", "ko", "ja", "pt"};

bool isTranslated(std::string_view code) { return std::find(kTranslated.begin(), kTranslated.end(), code) != kTranslated.end(); }
}  // namespace

std::string localizedLanguageCode(std::string_view deviceLanguage)
{
    auto code = engine::PlatformInfo::parseLanguageCode(deviceLanguage);
    if (code && isTranslated(*code)) return *code;
    return "en";
}

std::string currentLanguageCode()
{
    return localizedLanguageCode(engine::PlatformInfo::getInstance().languageCode());
}

bool isKnownLanguage(std::string_view language)
{
    auto code = engine::PlatformInfo::parseLanguageCode(language);
    return code && (*code == "en" || isTranslated(*code));
}

std::string knownLanguageCodes()
{
    std::string list = "en";
    for (std::string_view code : kTranslated) {
        list += ", ";
        list += code;
    }
    return list;
}

}  // namespace dunedig
