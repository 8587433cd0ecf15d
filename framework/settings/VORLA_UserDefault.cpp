#include "framework/settings/VORLA_UserDefault.h"

#include "framework/services/EncryptedSettingsService.h"
#include "framework/services/VORLA_Bridge.h"

namespace dunedig {

VORLA_UserDefault* VORLA_UserDefault::sharedUserDefault()
{
    static VORLA_UserDefault* instance = new VORLA_UserDefault(VORLA_Bridge::sharedBridge()->encryptedSettings());
    return instance;
}

void VORLA_UserDefault::setEncryptedStringForKey(std::string_view key, std::string_view value)
{
    service_.setString(key, value);
}
std::string VORLA_UserDefault::getEncryptedStringForKey(std::string_view key) { return service_.getString(key); }
std::string VORLA_UserDefault::getEncryptedStringForKey(std::string_view key, std::string_view defaultValue)
{
    return service_.getString(key, defaultValue);
}

void VORLA_UserDefault::setEncryptedBoolForKey(std::string_view key, bool value) { service_.setBool(key, value); }
bool VORLA_UserDefault::getEncryptedBoolForKey(std::string_view key) { return service_.getBool(key); }
bool VORLA_UserDefault::getEncryptedBoolForKey(std::string_view key, bool defaultValue)
{
    return service_.getBool(key, defaultValue);
}

void VORLA_UserDefault::setEncryptedIntegerForKey(std::string_view key, int value)
{
    service_.setInteger(key, value);
}
int VORLA_UserDefault::getEncryptedIntegerForKey(std::string_view key) { return service_.getInteger(key); }
int VORLA_UserDefault::getEncryptedIntegerForKey(std::string_view key, int defaultValue)
{
    return service_.getInteger(key, defaultValue);
}

void VORLA_UserDefault::removeEncryptedKey(std::string_view key) { service_.remove(key); }

bool VORLA_UserDefault::flush() { return service_.flush(); }

}  // namespace dunedig
