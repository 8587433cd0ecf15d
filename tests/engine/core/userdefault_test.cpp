#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;
using namespace std::string_literals;

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class UserDefaultTest : public ::testing::Test {
protected:
    fs::path storeFile() const { return dir.path() / "UserDefault.xml"; }
    fs::path setAsideFile() const { return dir.path() / "UserDefault.xml.bad"; }

    testsupport::TempDir dir;
    UserDefault store{dir.path().string()};
};

// Keys and strings that XML, a naive escaper or a C string would mangle.
const std::vector<std::string> kAwkwardTexts = {
    "",
    "AUDIO_LANGUAGE ",
    "  both ends  ",
    "<&>\"' ]]> <!-- -->",
    "line\r\nbreak\ttab\rcr",
    "\x01\x1f control",
    "日本語 ü é",
    "nul\0inside"s,
    "\xff\xfe not utf-8",
    "\xed\xa0\x80 surrogate",
};

TEST_F(UserDefaultTest, EveryTypeReadsBackAtOnceAndAfterReload)
{
    auto setAll = [](UserDefault& s) {
        s.setBoolForKey("bool", true);
        s.setIntegerForKey("intMin", std::numeric_limits<int>::min());
        s.setIntegerForKey("intMax", std::numeric_limits<int>::max());
        s.setFloatForKey("float", 0.1f);
        s.setFloatForKey("floatInf", -std::numeric_limits<float>::infinity());
        s.setDoubleForKey("double", 0.1);
        s.setDoubleForKey("doubleTiny", 5e-324);
        s.setDoubleForKey("negativeZero", -0.0);
        for (size_t i = 0; i < kAwkwardTexts.size(); ++i) {
            s.setStringForKey("value" + std::to_string(i), kAwkwardTexts[i]);
            s.setIntegerForKey(kAwkwardTexts[i], static_cast<int>(i));
        }
    };
    auto checkAll = [](UserDefault& s) {
        EXPECT_TRUE(s.getBoolForKey("bool"));
        EXPECT_EQ(s.getIntegerForKey("intMin"), std::numeric_limits<int>::min());
        EXPECT_EQ(s.getIntegerForKey("intMax"), std::numeric_limits<int>::max());
        EXPECT_EQ(s.getFloatForKey("float"), 0.1f);
        EXPECT_EQ(s.getFloatForKey("floatInf"), -std::numeric_limits<float>::infinity());
        EXPECT_EQ(s.getDoubleForKey("double"), 0.1);
        EXPECT_EQ(s.getDoubleForKey("doubleTiny"), 5e-324);
        EXPECT_TRUE(std::signbit(s.getDoubleForKey("negativeZero", 1.0)));
        for (size_t i = 0; i < kAwkwardTexts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s.getStringForKey("value" + std::to_string(i), "default"), kAwkwardTexts[i]);
            EXPECT_EQ(s.getIntegerForKey(kAwkwardTexts[i], -1), static_cast<int>(i));
        }
    };

    setAll(store);
    checkAll(store);  // before any flush
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(setAsideFile()));

    UserDefault reloaded(dir.path().string());
    checkAll(reloaded);
    EXPECT_FALSE(fs::exists(setAsideFile())) << "our own file was judged unreadable";
}

TEST_F(UserDefaultTest, MissingKeysAndOtherTypesGiveTheDefault)
{
    EXPECT_FALSE(store.getBoolForKey("none"));
    EXPECT_TRUE(store.getBoolForKey("none", true));
    EXPECT_EQ(store.getIntegerForKey("none"), 0);
    EXPECT_EQ(store.getIntegerForKey("none", 7), 7);
    EXPECT_EQ(store.getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(store.getDoubleForKey("none", 2.5), 2.5);
    EXPECT_EQ(store.getStringForKey("none"), "");
    EXPECT_EQ(store.getStringForKey("none", "dflt"), "dflt");

    store.setIntegerForKey("int", 3);
    store.setFloatForKey("float", 1.5f);
    store.setDoubleForKey("double", 2.25);
    store.setStringForKey("string", "5");
    store.setBoolForKey("bool", true);
    // The only conversions: real-number getters read any stored number.
    EXPECT_EQ(store.getFloatForKey("int"), 3.f);
    EXPECT_EQ(store.getDoubleForKey("int"), 3.0);
    EXPECT_EQ(store.getDoubleForKey("float"), 1.5);
    EXPECT_EQ(store.getFloatForKey("double"), 2.25f);
    EXPECT_EQ(store.getIntegerForKey("float", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("string", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("bool", -1), -1);
    EXPECT_FALSE(store.getBoolForKey("int"));
    EXPECT_EQ(store.getStringForKey("int", "d"), "d");
    EXPECT_EQ(store.getFloatForKey("string", 9.f), 9.f);
    // A stored double no float holds reads as the largest float.
    store.setDoubleForKey("huge", 1e300);
    EXPECT_EQ(store.getFloatForKey("huge"), std::numeric_limits<float>::max());
    store.setDoubleForKey("huge", -1e300);
    EXPECT_EQ(store.getFloatForKey("huge"), -std::numeric_limits<float>::max());
}

TEST_F(UserDefaultTest, DeletedAndOverwrittenValuesPersist)
{
    store.setIntegerForKey("gone", 1);
    store.setIntegerForKey("retyped", 1);
    ASSERT_TRUE(store.flush());
    store.deleteValueForKey("gone");
    store.setStringForKey("retyped", "now text");
    EXPECT_FALSE(store.hasKey("gone"));
    ASSERT_TRUE(store.flush());

    UserDefault reloaded(dir.path().string());
    EXPECT_FALSE(reloaded.hasKey("gone"));
    EXPECT_EQ(reloaded.getIntegerForKey("gone", 9), 9);
    EXPECT_EQ(reloaded.getIntegerForKey("retyped", 9), 9);
    EXPECT_EQ(reloaded.getStringForKey("retyped"), "now text");
}

TEST_F(UserDefaultTest, FileIsTypedXml)
{
    store.setBoolForKey("SFX_DISABLED", false);
    store.setIntegerForKey("POS_PEDINA", 3);
    store.setFloatForKey("Map_ZOOM", 1.25f);
    store.setStringForKey("AUDIO_LANGUAGE ", "it");
    store.setStringForKey("raw", "a\0b"s);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(slurp(storeFile()),
              "<?xml version=\"1.0\"?>\n"
              "<userDefault version=\"1\">\n"
              "  <entry key=\"AUDIO_LANGUAGE \" type=\"string\" value=\"it\" />\n"
              "  <entry key=\"Map_ZOOM\" type=\"float\" value=\"1.25\" />\n"
              "  <entry key=\"POS_PEDINA\" type=\"int\" value=\"3\" />\n"
              "  <entry key=\"SFX_DISABLED\" type=\"bool\" value=\"false\" />\n"
              "  <entry key=\"raw\" type=\"string\" value-hex=\"610062\" />\n"
              "</userDefault>\n");
}

TEST_F(UserDefaultTest, UnreadableFileIsSetAsideAndStoreStartsEmpty)
{
    UserDefault writer(dir.path().string());
    writer.setIntegerForKey("POS_PEDINA", 4);
    writer.setStringForKey("AUDIO_LANGUAGE ", std::string(200, 'x'));
    ASSERT_TRUE(writer.flush());
    const std::string whole = slurp(storeFile());

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1a\n\0\0\xff garbage"s},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"cut before the root closes", whole.substr(0, whole.size() - 3)},
        {"declaration only", "<?xml version=\"1.0\"?>\n"},
        {"another root", "<plist><dict/></plist>"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        fs::remove(setAsideFile());
        put(storeFile(), bytes);

        UserDefault damaged(dir.path().string());
        EXPECT_EQ(damaged.getIntegerForKey("POS_PEDINA", -1), -1);
        EXPECT_FALSE(fs::exists(storeFile()));
        EXPECT_EQ(slurp(setAsideFile()), bytes) << "the damaged file was not kept aside";

        damaged.setIntegerForKey("POS_PEDINA", 5);
        ASSERT_TRUE(damaged.flush());
        EXPECT_EQ(UserDefault(dir.path().string()).getIntegerForKey("POS_PEDINA"), 5);
    }
}

TEST_F(UserDefaultTest, MalformedEntryCostsOnlyThatEntry)
{
    put(storeFile(),
        "<userDefault version=\"1\">"
        "<entry key=\"good\" type=\"int\" value=\"12\"/>"
        "<entry key=\"letters\" type=\"int\" value=\"12abc\"/>"
        "<entry key=\"overflow\" type=\"int\" value=\"99999999999\"/>"
        "<entry key=\"yes\" type=\"bool\" value=\"1\"/>"
        "<entry key=\"future\" type=\"colour\" value=\"red\"/>"
        "<entry key=\"oddhex\" type=\"string\" value-hex=\"abc\"/>"
        "<entry type=\"int\" value=\"1\"/>"
        "<other key=\"stranger\" type=\"int\" value=\"1\"/>"
        "</userDefault>");
    EXPECT_EQ(store.getIntegerForKey("good"), 12);
    for (const char* key : {"letters", "overflow", "yes", "future", "oddhex", "stranger"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
    }
    EXPECT_FALSE(fs::exists(setAsideFile()));
}

TEST_F(UserDefaultTest, FailedFlushKeepsValuesAndRetries)
{
    fs::path later = dir.path() / "later";
    UserDefault pending(later.string());
    pending.setIntegerForKey("k", 1);
    EXPECT_FALSE(pending.flush());
    EXPECT_EQ(pending.getIntegerForKey("k"), 1);
    fs::create_directory(later);
    EXPECT_TRUE(pending.flush());
    EXPECT_EQ(UserDefault(later.string()).getIntegerForKey("k"), 1);
}

TEST_F(UserDefaultTest, ObserverSeesEverySetAsStored)
{
    std::vector<std::pair<std::string, std::string>> seen;
    store.setWriteObserver([&](const std::string& key, const std::string& text) { seen.emplace_back(key, text); });
    store.setIntegerForKey("POS_PEDINA", 1);
    store.setIntegerForKey("POS_PEDINA", 1);
    store.setBoolForKey("SFX_DISABLED", true);
    store.setFloatForKey("Map_ZOOM", 0.5f);
    store.setStringForKey("AUDIO_LANGUAGE ", "de");
    store.setWriteObserver(nullptr);
    store.setIntegerForKey("POS_PEDINA", 2);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"POS_PEDINA", "1"}, {"POS_PEDINA", "1"}, {"SFX_DISABLED", "true"}, {"Map_ZOOM", "0.5"}, {"AUDIO_LANGUAGE ", "de"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(UserDefaultTest, SharedStoreLivesInWritableDirectory)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath((dir.path() / "data").string());
    UserDefault& shared = UserDefault::getInstance();
    shared.setDirectory("");
    shared.setIntegerForKey("Map_EXIST", 1);
    EXPECT_TRUE(shared.flush());
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "UserDefault.xml"));
    EXPECT_EQ(shared.filePath(), (dir.path() / "data" / "UserDefault.xml").string());

    // Leave the shared objects as a fresh process has them.
    shared.setDirectory("");
    files.setWritablePath("");
}

}  // namespace
