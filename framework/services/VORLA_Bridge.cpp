#include "framework/services/VORLA_Bridge.h"

#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "framework/services/EncryptedSettingsService.h"

namespace dunedig {

VORLA_Bridge* VORLA_Bridge::sharedBridge()
{
    static VORLA_Bridge* bridge = new VORLA_Bridge();
    return bridge;
}

std::string VORLA_Bridge::getAppVersion() const { return engine::PlatformInfo::getInstance().hostVersion(); }

bool VORLA_Bridge::fileExists(std::string_view path) const
{
    return engine::FileUtils::getInstance().isFileExist(path);
}

int VORLA_Bridge::getApiLevel() const { return engine::PlatformInfo::getInstance().apiLevel(); }

EncryptedSettingsService& VORLA_Bridge::encryptedSettings() const { return EncryptedSettingsService::getInstance(); }

}  // namespace dunedig
