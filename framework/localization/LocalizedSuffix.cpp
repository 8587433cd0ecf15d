#include "framework/localization/LocalizedSuffix.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "framework/localization/LanguageCode.h"
#include "framework/settings/SettingKeys.h"

namespace dunedig {
namespace {

// Existence alone is not enough: an empty or unreadable variant would show as a
// missing picture where the English one would have worked.
bool isUsableAsset(const std::string& name)
{
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
           ::access(path.c_str(), R_OK) == 0;
}

std::string variantOf(std::string_view name, std::string_view ext, const std::string& code)
{
    std::string suffix;
    if (!ext.empty()) {
        suffix = ".";
        suffix += ext;
    }
    std::string candidate = std::string(name) + "_" + code + suffix;
    if (isUsableAsset(candidate)) return candidate;
    return std::string(name) + "_en" + suffix;
}

}  // namespace

std::string addLocalizedSuffix(std::string_view name, std::string_view ext)
{
    return variantOf(name, ext, currentLanguageCode());
}

std::string addLocalizedAudioSuffix(std::string_view name, std::string_view ext)
{
    return variantOf(name, ext, currentAudioLanguage());
}

std::string currentAudioLanguage()
{
    return engine::UserDefault::getInstance().getStringForKey(settingkeys::kAudioLanguage, currentLanguageCode());
}

void setCurrentAudioLanguage(std::string_view code)
{
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey(settingkeys::kAudioLanguage, code);
    store.flush();
}

}  // namespace dunedig
