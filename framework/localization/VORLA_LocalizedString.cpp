#include "framework/localization/VORLA_LocalizedString.h"

#include <cstdio>

#include "engine/base/Utf8.h"
#include "engine/core/FileUtils.h"
#include "framework/localization/LanguageCode.h"
#include "framework/localization/LocalizedStringsParser.h"
#include "framework/localization/LocalizedSuffix.h"
#include "framework/services/Analytics.h"

namespace dunedig {
namespace {

constexpr const char* kEnglishFile = "Localized_en";

struct Translations {
    /// The device language's texts, then English for the keys that file lacks.
    LocalizedStringTable table;
    LocalizedStringTable english;
    // A file that held no pairs leaves the table empty; it is not read again for that.
    bool loaded = false;
};

Translations& translations()
{
    static Translations* instance = new Translations();
    return *instance;
}

enum class FileRead { Missing, NotALanguageFile, Read };

/// A language file is UTF-8 text of `"key" = "text";` lines; anything else (a picture, a
/// UTF-16 file, prose) gives no usable pairs even where a line happens to hold "=".
FileRead readLanguageFile(const std::string& fileName, LocalizedStringTable& into)
{
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(fileName);
    if (text.empty()) return FileRead::Missing;
    if (text.find('\0') != std::string::npos || !engine::isValidUtf8(text)) return FileRead::NotALanguageFile;
    parseLocalizedStrings(text, into);
    return into.empty() ? FileRead::NotALanguageFile : FileRead::Read;
}

std::string describe(const std::string& fileName)
{
    return "fileName: " + fileName + " fullPath: " + engine::FileUtils::getInstance().fullPathForFilename(fileName) +
           " currentLanguage: " + currentLanguageCode();
}

void load(Translations& state)
{
    const std::string fileName = addLocalizedSuffix("Localized", "");
    const FileRead read = readLanguageFile(fileName, state.table);
    if (read == FileRead::Missing) {
        Analytics::logEvent("Error", "VORLA_LocalizedString", "Buffer NULL " + describe(fileName));
        return;
    }
    state.loaded = true;
    if (read == FileRead::NotALanguageFile) {
        state.table.clear();
        Analytics::logEvent("Error", "VORLA_LocalizedString", "Not a language file " + describe(fileName));
        std::fprintf(stderr, "dunedig: the language file '%s' holds no texts; English stands in for it\n",
                     fileName.c_str());
    }
    if (fileName != kEnglishFile) readLanguageFile(kEnglishFile, state.english);
}

}  // namespace

std::string VORLA_LocalizedString(std::string_view key, std::string_view comment)
{
    Translations& state = translations();
    if (!state.loaded && state.table.empty()) load(state);
    const std::string wanted(key);
    if (auto found = state.table.find(wanted); found != state.table.end()) return found->second;
    if (auto found = state.english.find(wanted); found != state.english.end()) return found->second;
    return wanted;
}

void resetLocalizedStringsForTesting()
{
    translations() = Translations();
}

}  // namespace dunedig
