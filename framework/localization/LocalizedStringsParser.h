#pragma once
// Reads the language files: one `"key" = "text";` a line.

#include <string>
#include <string_view>
#include <unordered_map>

namespace dunedig {

using LocalizedStringTable = std::unordered_map<std::string, std::string>;

/// Adds the pairs of `text` to `table`. Lines holding "/*", "//" or "*/" anywhere,
/// or no "=", are skipped; "\n" in a text becomes a line break; a key already in
/// the table keeps its first text. A line may end in CR LF.
void parseLocalizedStrings(std::string_view text, LocalizedStringTable& table);

}  // namespace dunedig
