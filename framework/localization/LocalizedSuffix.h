#pragma once
// Language variants of asset files ("logo" + "png" -> "logo_it.png") and the
// stored language of spoken audio.

#include <string>
#include <string_view>

namespace dunedig {

/// name + "_" + device language code + "." + ext when that asset exists and is
/// not empty, else name + "_en" + "." + ext (not tested: a missing English
/// variant is the caller's to handle). No dot when ext is empty.
std::string addLocalizedSuffix(std::string_view name, std::string_view ext);
/// As addLocalizedSuffix with the audio language (currentAudioLanguage()).
std::string addLocalizedAudioSuffix(std::string_view name, std::string_view ext);

/// Null-tolerant forms for callers holding C strings; null reads as "".
inline std::string addLocalizedSuffix(const char* name, const char* ext)
{
    return addLocalizedSuffix(std::string_view(name ? name : ""), std::string_view(ext ? ext : ""));
}
inline std::string addLocalizedAudioSuffix(const char* name, const char* ext)
{
    return addLocalizedAudioSuffix(std::string_view(name ? name : ""), std::string_view(ext ? ext : ""));
}

/// The stored audio language, the device language code until one is stored.
std::string currentAudioLanguage();
/// Stores the audio language and flushes the stored settings.
void setCurrentAudioLanguage(std::string_view code);

}  // namespace dunedig
