// Pure logic: the language-file parser on inline text, then lookups against the
// asset pack's language files and against an asset folder without any.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "framework/localization/LocalizedStringsParser.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "framework/services/Trace.h"
#include "tests/support/PackCopy.h"
#include "tests/support/TestPaths.h"

namespace {

using dunedig::LocalizedStringTable;
using dunedig::parseLocalizedStrings;
using dunedig::VORLA_LocalizedString;

struct LineCase {
    const char* line;
    const char* key;    // null: the line adds nothing
    const char* value;
};

TEST(LanguageFileParser, LineForms)
{
    const LineCase cases[] = {
        {R"("exit" = "Really sure to quit?";)", "exit", "Really sure to quit?"},
        {R"(//"exit" = "Really sure to quit?";)", nullptr, nullptr},
        {R"(/* "exit" = "Really sure to quit?"; */)", nullptr, nullptr},
        {R"("exit" = "Really sure to quit?"; */)", nullptr, nullptr},
        {R"("link" = "see http://example.org";)", nullptr, nullptr},  // any "//" hides a line
        {R"("no equals sign";)", nullptr, nullptr},
        {"\t\"tabs\"\t=\t\"around\";\t", "tabs", "around"},
        {R"("tight"="close";)", "tight", "close"},
        {R"("sum" = "1 + 1 = 2";)", "sum", "1 + 1 = 2"},
        {R"("two" = "first\nsecond";)", "two", "first\nsecond"},
        {R"("dos" = "line";)"
         "\r",
         "dos", "line"},
        {R"("semis" = "x";;)", "semis", "x"},
        {R"("bare" = text)", "bare", "text"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        LocalizedStringTable table;
        parseLocalizedStrings(c.line, table);
        if (!c.key) {
            EXPECT_TRUE(table.empty());
            continue;
        }
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table.begin()->first, c.key);
        EXPECT_EQ(table.begin()->second, c.value);
    }
}

TEST(LanguageFileParser, FirstDefinitionWinsAcrossLines)
{
    LocalizedStringTable table;
    parseLocalizedStrings("/* header */\n"
                          "\"exit\" = \"Really sure to quit?\";\n"
                          "\n"
                          "// \"exit\" = \"commented\";\n"
                          "\"exit\" = \"second\";\n"
                          "\"title\" = \"Settings\";",  // the last line needs no line feed
                          table);
    EXPECT_EQ(table, (LocalizedStringTable{{"exit", "Really sure to quit?"}, {"title", "Settings"}}));
}

class Lookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance().setAssetRoot(DUNEDIG_ASSETS_DIR);
        dunedig::resetLocalizedStringsForTesting();
    }
    void TearDown() override
    {
        dunedig::Trace::getInstance().close();
        engine::PlatformInfo::getInstance().setLanguageCode("en");
        engine::FileUtils::getInstance().setAssetRoot(DUNEDIG_ASSETS_DIR);
        dunedig::resetLocalizedStringsForTesting();
    }
    void useLanguage(const char* code)
    {
        ASSERT_TRUE(engine::PlatformInfo::getInstance().setLanguageCode(code));
        dunedig::resetLocalizedStringsForTesting();
    }
    std::vector<nlohmann::json> traceLines()
    {
        std::ifstream in(tracePath);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    testsupport::TempDir dir;
    std::string tracePath = (dir.path() / "trace.jsonl").string();
};

TEST_F(Lookup, EveryLanguageFileHasTheKeysThePagesUse)
{
    std::vector<std::string> keys = {"exit",        "kidscontrol_title", "btn_reset",    "reset_map",
                                     "config_suoni", "config_musica",     "titolo_setting", "are_you_sure"};
    for (int site = 1; site <= 14; ++site) {
        keys.push_back("dino_" + std::to_string(site));
        keys.push_back("desc_dino_" + std::to_string(site));
    }
    for (const char* code : {"en", "it", "fr", "de", "es", "pt", "ru", "zh", "ko", "ja"}) {
        SCOPED_TRACE(code);
        useLanguage(code);
        for (const std::string& key : keys) {
            const std::string text = VORLA_LocalizedString(key);
            EXPECT_NE(text, key) << key;
            EXPECT_EQ(text.find('"'), std::string::npos) << key;
        }
    }
}

TEST_F(Lookup, DeviceLanguagePicksTheFileAndOthersFallBackToEnglish)
{
    useLanguage("it");
    EXPECT_EQ(VORLA_LocalizedString("exit", "Really sure to quit?"), "Vuoi davvero uscire?");
    useLanguage("nl");
    EXPECT_EQ(VORLA_LocalizedString("exit", "Really sure to quit?"), "Do you really want to quit?");
    EXPECT_EQ(VORLA_LocalizedString("desc_dino_99"), "desc_dino_99");
    EXPECT_EQ(VORLA_LocalizedString(static_cast<const char*>(nullptr)), "");
}

TEST_F(Lookup, TheTableIsKeptForTheRun)
{
    useLanguage("it");
    EXPECT_EQ(VORLA_LocalizedString("exit"), "Vuoi davvero uscire?");
    ASSERT_TRUE(engine::PlatformInfo::getInstance().setLanguageCode("fr"));
    EXPECT_EQ(VORLA_LocalizedString("exit"), "Vuoi davvero uscire?");
}

TEST_F(Lookup, MissingLanguageFileReportsEachLookupUntilItAppears)
{
    testsupport::TempDir assets;
    engine::FileUtils::getInstance().setAssetRoot(assets.path().string());
    useLanguage("de");
    ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath));

    EXPECT_EQ(VORLA_LocalizedString("exit"), "exit");
    EXPECT_EQ(VORLA_LocalizedString("exit"), "exit");
    auto lines = traceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["type"], "analytics");
    EXPECT_EQ(lines[0]["category"], "Error");
    EXPECT_EQ(lines[0]["action"], "VORLA_LocalizedString");
    EXPECT_EQ(lines[0]["label"], "Buffer NULL fileName: Localized_en fullPath:  currentLanguage: de");

    // An empty file counts as missing too.
    std::ofstream(assets.path() / "Localized_en").close();
    EXPECT_EQ(VORLA_LocalizedString("exit"), "exit");
    EXPECT_EQ(traceLines().size(), 3u);

    std::ofstream(assets.path() / "Localized_en") << "\"exit\" = \"Bye\";\n";
    EXPECT_EQ(VORLA_LocalizedString("exit"), "Bye");
    EXPECT_EQ(traceLines().size(), 3u);
}

TEST_F(Lookup, TextsTheLanguageFileLacksComeFromEnglishBeforeTheKey)
{
    testsupport::PackCopy pack;
    pack.put("lang/Localized_de", "\"exit\" = \"Wirklich beenden?\";\n");
    engine::FileUtils::getInstance().setAssetRoot(pack.root().string());
    useLanguage("de");
    EXPECT_EQ(VORLA_LocalizedString("exit"), "Wirklich beenden?");
    EXPECT_EQ(VORLA_LocalizedString("btn_reset"), "Reset");
    EXPECT_EQ(VORLA_LocalizedString("no_such_key"), "no_such_key");
}

TEST_F(Lookup, AFileThatIsNoLanguageFileIsReportedOnceAndEnglishStandsIn)
{
    testsupport::PackCopy pack;
    engine::FileUtils::getInstance().setAssetRoot(pack.root().string());
    const std::vector<std::pair<const char*, std::string>> files = {
        {"a picture", testsupport::PackCopy::headOf("images/btnok.png", 600)},
        {"UTF-16", std::string("\xff\xfe\"\0e\0x\0i\0t\0\"\0 \0=\0 \0\"\0X\0\"\0;\0", 28)},
        {"Latin-1", "\"exit\" = \"M\xf6" "chtest du gehen?\";\n"},
        {"prose", "Dies ist keine Sprachdatei.\nNur Text.\n"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        pack.put("lang/Localized_de", bytes);
        useLanguage("de");
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath));
        testing::internal::CaptureStderr();

        EXPECT_EQ(VORLA_LocalizedString("exit"), "Do you really want to quit?");
        EXPECT_EQ(VORLA_LocalizedString("btn_reset"), "Reset");

        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "dunedig: the language file 'Localized_de' holds no texts; English stands in for it\n");
        auto lines = traceLines();
        ASSERT_EQ(lines.size(), 1u) << "reported once, not at every lookup";
        EXPECT_EQ(lines[0]["category"], "Error");
        EXPECT_EQ(lines[0]["action"], "VORLA_LocalizedString");
        EXPECT_EQ(lines[0]["label"].get<std::string>().rfind("Not a language file fileName: Localized_de fullPath: ", 0), 0u)
            << lines[0]["label"];
    }
}

}  // namespace
