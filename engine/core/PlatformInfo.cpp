#include "engine/core/PlatformInfo.h"

#include <cstdlib>

namespace engine {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char toLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

PlatformInfo& PlatformInfo::getInstance()
{
    static PlatformInfo* instance = new PlatformInfo();
    return *instance;
}

PlatformInfo::PlatformInfo() : languageCode_(languageFromEnvironment()), hostVersion_(DUNEDIG_VERSION) {}

std::optional<std::string> PlatformInfo::parseLanguageCode(std::string_view locale)
{
    // A locale name is language[_territory][.codeset][@modifier]; tags use '-'.
    size_t end = locale.find_first_of("_.@-");
    std::string_view language = locale.substr(0, end);
    if (language.size() != 2 || !isAsciiLetter(language[0]) || !isAsciiLetter(language[1])) return std::nullopt;
    return std::string{toLower(language[0]), toLower(language[1])};
}

std::string PlatformInfo::languageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        return parseLanguageCode(value).value_or("en");
    }
    return "en";
}

bool PlatformInfo::setLanguageCode(std::string_view code)
{
    auto parsed = parseLanguageCode(code);
    if (!parsed) return false;
    languageCode_ = *parsed;
    return true;
}

}  // namespace engine
