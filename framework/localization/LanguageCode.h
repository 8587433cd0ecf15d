#pragma once
// Which language the game's texts and localised pictures are in.

#include <array>
#include <string>
#include <string_view>

namespace dunedig {

/// The code language files and localised assets are named with: "zh", "fr", "it",
/// "de", "es", "ru", "ko", "ja" or "pt" for those languages, "en" for every other
/// one. Accepts "it", "IT", "it_IT.UTF-8", "pt-BR"; anything unreadable is "en".
std::string localizedLanguageCode(std::string_view deviceLanguage);

/// localizedLanguageCode of the device language (engine::PlatformInfo).
std::string currentLanguageCode();

/// True when `language` (in any of the forms above) is English or one of the game's
/// translations: what a player may ask for by name, where a device's other languages
/// quietly become English.
bool isKnownLanguage(std::string_view language);
/// "en, zh, fr, ...": the codes isKnownLanguage accepts, for messages.
std::string knownLanguageCodes();

}  // namespace dunedig
