// The players through the program, headless from a fresh data folder: the first site
// played to its end with a picture of every page, a page that cannot be opened ending the
// run, and a short monkey after which the saved game still reads; every live object gone
// once the engine has shut down.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/PackCopy.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNothingLeft =
    "live objects after shutting down: nodes 0, textures 0, touch objects 0, layers 0, actions 0, timers 0, sounds 0";

std::string settingValue(const fs::path& data, const char* key)
{
    pugi::xml_document settings;
    if (!settings.load_file((data / "UserDefault.xml").c_str())) return "unreadable";
    const std::string query = std::string("/userDefault/entry[@key='") + key + "']";
    return settings.select_node(query.c_str()).node().attribute("value").as_string("absent");
}

TEST(PlayersProgram, TheAutoplayPlaysTheFirstSiteAndPicturesEveryPageItPasses)
{
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path shots = dir.path() / "shots";
    // A quarter of the usual window's pixels, same shape: the software GL draws it in a quarter of the time.
    auto result = testsupport::runProgram({"--headless", "--size", "512x384", "--autoplay", "--autoplay-sites", "1",
                                           "--seed", "2", "--data", data.string(), "--page-shots", shots.string()},
                                          testsupport::kLongProgramRunSeconds);
    ASSERT_EQ(result.exitStatus, 0) << result.stderrText << result.stdoutText;
    EXPECT_NE(result.stdoutText.find("autoplay: 1 of 14 sites found (1 in this run)"), std::string::npos)
        << result.stdoutText;
    EXPECT_NE(result.stdoutText.find("game time per site: 1 "), std::string::npos) << result.stdoutText;
    EXPECT_NE(result.stdoutText.find(kNothingLeft), std::string::npos) << result.stdoutText;

    pugi::xml_document progress;
    ASSERT_TRUE(progress.load_file((data / "found_file.xml").c_str()));
    EXPECT_EQ(progress.select_node("//obj[@id='1']").node().attribute("found").as_int(), 1);
    EXPECT_EQ(progress.select_node("//obj[@id='2']").node().attribute("found").as_int(), 0);
    EXPECT_EQ(settingValue(data, "POS_PEDINA"), "1");

    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(shots)) pictures.push_back(entry.path().filename().string());
    std::sort(pictures.begin(), pictures.end());
    const std::vector<std::string> expected = {
        "001_GameSelectorPageLayer.png", "002_MapPageLayer.png",       "003_PiramidePageLayer.png",
        "004_DigPageLayer.png",          "005_CleanPageLayer.png",     "006_BonesPageLayer.png",
        "007_BonesPageLayer_notebook.png", "008_MapPageLayer.png"};
    EXPECT_EQ(pictures, expected);
    for (const std::string& picture : expected) {
        EXPECT_NE(result.stdoutText.find((shots / picture).string()), std::string::npos) << picture << " is listed";
    }
}

TEST(PlayersProgram, APageThatCannotBeOpenedEndsTheAutoplayWithStatusOne)
{
    testsupport::TempDir dir;
    testsupport::PackCopy pack;
    pack.remove("images/bg_map.jpg");
    auto result = testsupport::runProgram({"--headless", "--autoplay", "--assets", pack.root().string(), "--data",
                                           (dir.path() / "data").string()});
    EXPECT_EQ(result.exitStatus, 1) << result.stderrText << result.stdoutText;
    EXPECT_NE(result.stderrText.find("dunedig: autoplay: the page "), std::string::npos) << result.stderrText;
    EXPECT_NE(result.stderrText.find("could not be opened"), std::string::npos) << result.stderrText;
    EXPECT_NE(result.stdoutText.find(kNothingLeft), std::string::npos) << result.stdoutText;
}

TEST(PlayersProgram, AShortMonkeyEndsWithStatusZeroAndTheSavedGameStillReads)
{
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    auto result = testsupport::runProgram(
        {"--headless", "--size", "512x384", "--monkey", "60", "--seed", "3", "--data", data.string()}, testsupport::kLongProgramRunSeconds);
    ASSERT_EQ(result.exitStatus, 0) << result.stderrText << result.stdoutText;
    EXPECT_NE(result.stdoutText.find("monkey: 60 events sent"), std::string::npos) << result.stdoutText;
    EXPECT_NE(result.stdoutText.find("GameSelectorPageLayer"), std::string::npos) << result.stdoutText;
    EXPECT_NE(result.stdoutText.find(kNothingLeft), std::string::npos) << result.stdoutText;
    EXPECT_NE(settingValue(data, "UDEF_FIRSTRUN"), "unreadable");
    if (fs::exists(data / "found_file.xml")) {
        pugi::xml_document progress;
        EXPECT_TRUE(progress.load_file((data / "found_file.xml").c_str()));
    }
}

}  // namespace
