#pragma once
// Translated texts of the device language.
//
// The language file ("Localized_" + code, "Localized_en" when the device
// language has none) is read on the first lookup that finds the table empty and
// kept for the run, so a change of device language shows at the next start.
// A text the file lacks comes from the English file, then is the key itself.
// While the file cannot be read, every lookup reports an analytics error and
// answers from English or with the key; a file that is no language file (junk,
// another kind of file) is reported once, to analytics and on stderr, and
// English stands in for it. Main thread only.

#include <string>
#include <string_view>

namespace dunedig {

/// The translation of `key`: from the device language's file, else the English one,
/// else the key itself.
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
