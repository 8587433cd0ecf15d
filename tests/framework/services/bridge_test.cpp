// Pure logic: the host bridge answers from the platform layer and the asset pack.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "framework/services/EncryptedSettingsService.h"
#include "framework/services/VORLA_Bridge.h"
#include "tests/support/TestPaths.h"

namespace {

using dunedig::VORLA_Bridge;

TEST(Bridge, AnswersFromThePlatformAndTheFiles)
{
    auto& platform = engine::PlatformInfo::getInstance();
    engine::FileUtils::getInstance().setAssetRoot(DUNEDIG_ASSETS_DIR);
    platform.setHostVersion("2.3.1");
    platform.setApiLevel(22);
    VORLA_Bridge* bridge = VORLA_Bridge::sharedBridge();
    EXPECT_EQ(bridge->getAppVersion(), "2.3.1");
    EXPECT_EQ(bridge->getApiLevel(), 22);

    testsupport::TempDir dir;
    std::ofstream(dir.path() / "found_file.xml") << "<oggetti/>";
    EXPECT_TRUE(bridge->fileExists((dir.path() / "found_file.xml").string()));
    EXPECT_FALSE(bridge->fileExists((dir.path() / "missing.xml").string()));
    EXPECT_FALSE(bridge->fileExists(dir.path().string()));  // a folder is not a file
    EXPECT_TRUE(bridge->fileExists("boing.mp3"));
    EXPECT_FALSE(bridge->fileExists("no_such_sound.mp3"));
    EXPECT_EQ(&bridge->encryptedSettings(), &dunedig::EncryptedSettingsService::getInstance());

    platform.setHostVersion(DUNEDIG_VERSION);
    platform.setApiLevel(engine::PlatformInfo::kDefaultApiLevel);
}

}  // namespace
