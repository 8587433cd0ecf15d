#pragma once
// Translated texts of the device language.
//
// The language file ("Localized_" + code, "Localized_en" when the device
// language has none) is read on the first lookup that finds the table empty and
// kept for the run, so a change of device language shows at the next start.
// While it cannot be read, every lookup reports an analytics error and answers
// with the key. Main thread only.

#include <string>
#include <string_view>

namespace dunedig {

/// The translation of `key`, or the key itself when the language file lacks it.
/// `comment` (the English text, for translators) is not used.
std::string VORLA_LocalizedString(std::string_view key, std::string_view comment = {});

/// Null-tolerant form for callers holding C strings; a null key reads as "".
inline std::string VORLA_LocalizedString(const char* key, const char* comment = nullptr)
{
    return VORLA_LocalizedString(std::string_view(key ? key : ""), std::string_view(comment ? comment : ""));
}

/// Tests only: forgets the table so the next lookup reads the language file again.
void resetLocalizedStringsForTesting();

}  // namespace dunedig
