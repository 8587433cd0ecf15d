#include "framework/localization/LocalizedStringsParser.h"

namespace dunedig {
namespace {

std::string_view trimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void dropLeading(std::string_view& text, char c)
{
    while (!text.empty() && text.front() == c) text.remove_prefix(1);
}

void dropTrailing(std::string_view& text, char c)
{
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
}

std::string withLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void parseLine(std::string_view line, LocalizedStringTable& table)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos ||
        line.find("*/") != std::string_view::npos) {
        return;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;

    // The character just before "=" is the blank of `"key" = "text";`.
    std::string_view key = trimBlanks(line.substr(0, equals == 0 ? 0 : equals - 1));
    dropLeading(key, '"');
    dropTrailing(key, '"');

    std::string_view value = trimBlanks(line.substr(equals + 1));
    dropLeading(value, '"');
    dropTrailing(value, ';');
    dropTrailing(value, '"');

    table.try_emplace(std::string(key), withLineBreaks(value));
}

}  // namespace

void parseLocalizedStrings(std::string_view text, LocalizedStringTable& table)
{
    while (!text.empty()) {
        const size_t end = text.find('\n');
        parseLine(text.substr(0, end), table);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace dunedig
