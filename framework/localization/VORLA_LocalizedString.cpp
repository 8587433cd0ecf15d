#include "framework/localization/VORLA_LocalizedString.h"

#include "engine/core/FileUtils.h"
#include "framework/localization/LanguageCode.h"
#include "framework/localization/LocalizedStringsParser.h"
#include "framework/localization/LocalizedSuffix.h"
#include "framework/services/Analytics.h"

namespace dunedig {
namespace {

struct Translations {
    LocalizedStringTable table;
    // A file that held no pairs leaves the table empty; it is not read again for that.
    bool loaded = false;
};

Translations& translations()
{
    static Translations* instance = new Translations();
    return *instance;
}

void load(Translations& state)
{
    const std::string fileName = addLocalizedSuffix("Localized", "");
    auto& files = engine::FileUtils::getInstance();
    const std::string text = files.getStringFromFile(fileName);
    if (text.empty()) {
        Analytics::logEvent("Error", "VORLA_LocalizedString",
                            "Buffer NULL fileName: " + fileName + " fullPath: " + files.fullPathForFilename(fileName) +
                                " currentLanguage: " + currentLanguageCode());
        return;
    }
    parseLocalizedStrings(text, state.table);
    state.loaded = true;
}

}  // namespace

std::string VORLA_LocalizedString(std::string_view key, std::string_view comment)
{
    Translations& state = translations();
    if (!state.loaded && state.table.empty()) load(state);
    auto found = state.table.find(std::string(key));
    return found == state.table.end() ? std::string(key) : found->second;
}

void resetLocalizedStringsForTesting()
{
    translations() = Translations();
}

}  // namespace dunedig
