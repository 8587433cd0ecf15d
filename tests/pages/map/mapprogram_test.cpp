// The expedition's first step through the built program, headless, from a fresh
// writable directory: main menu, map, the first site's entrance and back; then, with the
// first site completed as the game stores it, the map again, read from the trace and the
// progress file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/UserDefault.h"
#include "game/PawnPosition.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramTrace.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(MapProgramTest, AFirstVisitKeepsTheViewAndACompletedSiteMovesThePawnToTheSecond)
{
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path trace = dir.path() / "trace.jsonl";
    const fs::path script = dir.path() / "script.txt";
    // 1024x768: the obelisk, the first site's trench where the map settles, then the
    // entrance page's back arrow, tapped twice.
    std::ofstream(script) << "12.00 down 0 512 315\n12.10 up 0\n19.00 down 0 182 140\n19.10 up 0\n"
                             "22.00 down 0 69 699\n22.10 up 0\n23.00 down 0 69 699\n23.10 up 0\n";
    testsupport::ProgramResult result =
        testsupport::runProgram({"--headless", "--size", "1024x768", "--data", data.string(), "--run-for", "27",
                                 "--script", script.string(), "--trace", trace.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.stderrText;

    std::vector<std::string> pages;
    std::vector<nlohmann::json> maps;
    bool viewSaved = false;
    for (const nlohmann::json& line : testsupport::readTraceLines(trace)) {
        const std::string type = line.value("type", "");
        if (type == "page") pages.push_back(line.value("name", ""));
        if (type == "page" && line.value("name", "") == "MapPageLayer") maps.push_back(line);
        if (type == "setting" && line.value("key", "") == "Map_EXIST" && line.value("value", false)) viewSaved = true;
    }
    const std::vector<std::string> expected{"VORLA_Splash", "GameSelectorPageLayer", "MapPageLayer",
                                            "PiramidePageLayer", "MapPageLayer"};
    EXPECT_EQ(pages, expected);
    EXPECT_TRUE(viewSaved);
    ASSERT_EQ(maps.size(), 2u);
    for (const nlohmann::json& map : maps) {
        EXPECT_EQ(map["pawnPosition"], 0);
        EXPECT_EQ(map["pawnSite"], 1);
        EXPECT_EQ(map["findsShown"], nlohmann::json::array());
    }
    std::string progress = slurp(data / "found_file.xml");
    const std::string firstSite = "<obj id=\"1\" found=\"0\" />";
    const size_t at = progress.find(firstSite);
    ASSERT_NE(at, std::string::npos) << "the map made the progress file: " << progress;

    // The first site completed, as the puzzle page records a find: the progress file and the pawn.
    progress.replace(at, firstSite.size(), "<obj id=\"1\" found=\"1\" />");
    std::ofstream(data / "found_file.xml", std::ios::trunc) << progress;
    engine::UserDefault store(data.string());
    store.setIntegerForKey(dunedig::kPawnPositionKey, 1);
    ASSERT_TRUE(store.flush());

    std::ofstream(script, std::ios::trunc) << "12.00 down 0 512 315\n12.10 up 0\n";
    result = testsupport::runProgram({"--headless", "--size", "1024x768", "--data", data.string(), "--run-for", "15",
                                      "--script", script.string(), "--trace", trace.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.stderrText;
    const nlohmann::json map = testsupport::firstPageLine(testsupport::readTraceLines(trace), "MapPageLayer");
    ASSERT_TRUE(map.is_object());
    EXPECT_EQ(map["pawnPosition"], 1);
    EXPECT_EQ(map["pawnSite"], 2) << "the pawn on the site of order 1";
    EXPECT_EQ(map["findsShown"], nlohmann::json::array({1})) << "the first site's find in colour";
    progress = slurp(data / "found_file.xml");
    EXPECT_NE(progress.find("<obj id=\"1\" found=\"1\" />"), std::string::npos) << progress;
    EXPECT_NE(progress.find("<obj id=\"2\" found=\"0\" />"), std::string::npos) << progress;
}

}  // namespace
