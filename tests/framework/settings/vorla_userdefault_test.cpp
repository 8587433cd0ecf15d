// Pure logic on a fresh directory: the encrypted settings round trip through
// their own file, keep their values out of the ordinary stored settings and the
// trace, and survive damaged files by starting empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "framework/services/EncryptedSettingsService.h"
#include "framework/services/TraceHooks.h"
#include "framework/services/Trace.h"
#include "framework/settings/VORLA_UserDefault.h"
#include "tests/support/TestPaths.h"

namespace {

using dunedig::EncryptedSettingsService;
using dunedig::VORLA_UserDefault;
namespace fs = std::filesystem;

constexpr const char* kSecret = "s3cr3t-token-6f1d";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned modeOf(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

class EncryptedSettings : public ::testing::Test {
protected:
    fs::path dataFile() const { return dir.path() / EncryptedSettingsService::kFileName; }
    fs::path keyFile() const { return dir.path() / EncryptedSettingsService::kKeyFileName; }

    testsupport::TempDir dir;
    EncryptedSettingsService service{dir.path().string()};
    VORLA_UserDefault settings{service};
};

TEST_F(EncryptedSettings, ValuesReadBackAfterARestart)
{
    EXPECT_EQ(settings.getEncryptedStringForKey("token"), "");
    EXPECT_EQ(settings.getEncryptedStringForKey("token", "none"), "none");
    EXPECT_FALSE(settings.getEncryptedBoolForKey("seen"));
    EXPECT_TRUE(settings.getEncryptedBoolForKey("seen", true));
    EXPECT_EQ(settings.getEncryptedIntegerForKey("count"), 0);
    EXPECT_EQ(settings.getEncryptedIntegerForKey("count", 7), 7);

    const std::string awkward("line\nbreak \0 and \xff bytes", 24);
    settings.setEncryptedStringForKey("token", kSecret);
    settings.setEncryptedStringForKey("awkward", awkward);
    settings.setEncryptedBoolForKey("seen", true);
    settings.setEncryptedIntegerForKey("count", -42);
    settings.setEncryptedIntegerForKey("gone", 1);
    settings.removeEncryptedKey("gone");
    ASSERT_TRUE(settings.flush());

    EncryptedSettingsService restarted(dir.path().string());
    VORLA_UserDefault again(restarted);
    EXPECT_EQ(again.getEncryptedStringForKey("token"), kSecret);
    EXPECT_EQ(again.getEncryptedStringForKey("awkward"), awkward);
    EXPECT_TRUE(again.getEncryptedBoolForKey("seen"));
    EXPECT_EQ(again.getEncryptedIntegerForKey("count"), -42);
    EXPECT_EQ(again.getEncryptedIntegerForKey("gone", 5), 5);
    EXPECT_EQ(again.getEncryptedIntegerForKey("token", 3), 3);  // another type reads as the default
}

TEST_F(EncryptedSettings, FilesAreTheUsersAloneAndTheValueGoesNowhereElse)
{
    testsupport::TempDir traceDir;
    const fs::path tracePath = traceDir.path() / "trace.jsonl";
    engine::UserDefault& ordinary = engine::UserDefault::getInstance();
    ordinary.setDirectory(dir.path().string());
    ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath.string()));
    dunedig::installTraceHooks();

    ordinary.setBoolForKey("SFX_DISABLED", true);
    settings.setEncryptedStringForKey("token", kSecret);
    const bool flushed = settings.flush() && ordinary.flush();
    dunedig::uninstallTraceHooks();
    dunedig::Trace::getInstance().close();
    ASSERT_TRUE(flushed);

    EXPECT_EQ(modeOf(dataFile()), 0600u);
    if (EncryptedSettingsService::encrypts()) {
        EXPECT_EQ(modeOf(keyFile()), 0600u);
        EXPECT_EQ(readFile(dataFile()).find(kSecret), std::string::npos);
    }
    const std::string trace = readFile(tracePath);
    EXPECT_NE(trace.find("\"key\":\"token\""), std::string::npos);
    EXPECT_EQ(trace.find(kSecret), std::string::npos);
    EXPECT_NE(readFile(ordinary.filePath()).find("SFX_DISABLED"), std::string::npos);
    EXPECT_EQ(readFile(ordinary.filePath()).find(kSecret), std::string::npos);
    EXPECT_FALSE(ordinary.hasKey("token"));

    // A rewrite keeps the mode even when someone widened the old file's.
    ::chmod(dataFile().c_str(), 0644);
    settings.setEncryptedIntegerForKey("count", 1);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(modeOf(dataFile()), 0600u);
    ordinary.setDirectory("");
}

TEST_F(EncryptedSettings, DamagedFilesAreSetAsideAndTheValuesStartEmpty)
{
    settings.setEncryptedStringForKey("token", kSecret);
    ASSERT_TRUE(settings.flush());
    const std::string good = readFile(dataFile());

    struct Damage {
        const char* name;
        std::string bytes;
        bool loseKey;
    };
    std::string flipped = good;
    flipped[flipped.size() - 3] ^= 0x01;
    std::vector<Damage> damages = {
        {"garbage", "not a settings file at all", false},
        {"empty", "", false},
        {"truncated", good.substr(0, good.size() - 2), false},
    };
    // Only a cipher can tell a changed byte inside a value, or the file without its key.
    if (EncryptedSettingsService::encrypts()) {
        damages.push_back({"flipped byte", flipped, false});
        damages.push_back({"key lost", good, true});
    }

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::ofstream(dataFile(), std::ios::binary | std::ios::trunc) << damage.bytes;
        if (damage.loseKey) fs::remove(keyFile());
        EncryptedSettingsService reopened(dir.path().string());
        EXPECT_EQ(reopened.getString("token", "default"), "default");
        EXPECT_TRUE(fs::exists(dir.path() / (std::string(EncryptedSettingsService::kFileName) + ".bad")));
        // The next flush writes a readable file again.
        reopened.setString("token", "fresh");
        ASSERT_TRUE(reopened.flush());
        EXPECT_EQ(EncryptedSettingsService(dir.path().string()).getString("token"), "fresh");
        fs::remove(dir.path() / (std::string(EncryptedSettingsService::kFileName) + ".bad"));
    }
}

TEST_F(EncryptedSettings, FlushFailsWhileTheFolderIsMissingAndKeepsTheValues)
{
    EncryptedSettingsService nowhere((dir.path() / "missing").string());
    nowhere.setInteger("count", 3);
    EXPECT_FALSE(nowhere.flush());
    EXPECT_EQ(nowhere.getInteger("count"), 3);
    fs::create_directory(dir.path() / "missing");
    EXPECT_TRUE(nowhere.flush());
    EXPECT_EQ(EncryptedSettingsService((dir.path() / "missing").string()).getInteger("count"), 3);
}

TEST(SharedUserDefault, UsesTheBridgesServiceInTheWritableDirectory)
{
    testsupport::TempDir dir;
    EncryptedSettingsService::getInstance().setDirectory(dir.path().string());
    VORLA_UserDefault* shared = VORLA_UserDefault::sharedUserDefault();
    ASSERT_EQ(shared, VORLA_UserDefault::sharedUserDefault());
    shared->setEncryptedBoolForKey("seen", true);
    ASSERT_TRUE(shared->flush());
    EXPECT_TRUE(EncryptedSettingsService(dir.path().string()).getBool("seen"));
    EncryptedSettingsService::getInstance().setDirectory("");
}

}  // namespace
