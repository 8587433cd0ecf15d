// A page of the browser tests only: the saved data as the game keeps it, without the game.
// Each load reads back what the loads before it kept (a count in the stored settings, one
// in the encrypted settings, sealed by libcrypto's cipher in WebAssembly, and one in a
// crash-safe file of its own), keeps each one higher, and prints one line with them.
#include <cstdio>
#include <string>

#include "app/BrowserLaunch.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/sdl/BrowserStorage.h"
#include "framework/services/EncryptedSettingsService.h"

int main()
{
    constexpr const char* kKey = "probe-round";
    engine::keepWritableFolderInPage();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(dunedig::kBrowserDataDir);
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setDirectory(files.getWritablePath());
    dunedig::EncryptedSettingsService& sealed = dunedig::EncryptedSettingsService::getInstance();

    const int plain = settings.getIntegerForKey(kKey, 0);
    const int secret = sealed.getInteger(kKey, 0);
    const std::string file = files.getStringFromFile(files.getWritablePath() + "probe.txt");

    settings.setIntegerForKey(kKey, plain + 1);
    const bool plainKept = settings.flush();
    sealed.setInteger(kKey, secret + 1);
    const bool secretKept = sealed.flush();
    const bool fileKept = files.writeStringToFile("probe.txt", std::to_string(plain + 1));
    std::printf("storage-probe: settings %d, encrypted %d, file '%s', sealed %d, written %d\n", plain, secret,
                file.c_str(), dunedig::EncryptedSettingsService::encrypts() ? 1 : 0,
                plainKept && secretKept && fileKept ? 1 : 0);
    return 0;
}
