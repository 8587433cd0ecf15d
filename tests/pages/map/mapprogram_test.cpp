// The expedition's first step through the built program, headless, from a fresh
// writable directory: main menu, map, the first site's entrance, its completion and
// the way back, read from the trace and the progress file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"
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

std::vector<nlohmann::json> traceLines(const fs::path& path)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

TEST(MapProgramTest, CompletingTheFirstSiteMovesThePawnToTheSecond)
{
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path trace = dir.path() / "trace.jsonl";
    const fs::path script = dir.path() / "script.txt";
    // 1024x768: the obelisk, the first site's trench where the map settles, the stand-in
    // entrance's "complete" and back buttons.
    std::ofstream(script) << "12.00 down 0 512 315\n12.10 up 0\n"
                             "19.00 down 0 182 140\n19.10 up 0\n"
                             "22.00 down 0 512 169\n22.10 up 0\n"
                             "23.00 down 0 69 699\n23.10 up 0\n";
    const testsupport::ProgramResult result =
        testsupport::runProgram({"--headless", "--size", "1024x768", "--data", data.string(), "--run-for", "27",
                                 "--script", script.string(), "--trace", trace.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.stderrText;

    std::vector<std::string> pages;
    std::vector<nlohmann::json> maps;
    int pawnStored = -1;
    bool viewSaved = false;
    for (const nlohmann::json& line : traceLines(trace)) {
        const std::string type = line.value("type", "");
        if (type == "page") pages.push_back(line.value("name", ""));
        if (type == "page" && line.value("name", "") == "MapPageLayer") maps.push_back(line);
        if (type == "setting" && line.value("key", "") == "POS_PEDINA") pawnStored = line.value("value", -1);
        if (type == "setting" && line.value("key", "") == "Map_EXIST" && line.value("value", false)) viewSaved = true;
    }
    const std::vector<std::string> expected{"VORLA_Splash", "GameSelectorPageLayer", "MapPageLayer",
                                            "PiramidePageLayer", "MapPageLayer"};
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(pawnStored, 1);
    EXPECT_TRUE(viewSaved);
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]["pawnPosition"], 0);
    EXPECT_EQ(maps[0]["pawnSite"], 1);
    EXPECT_EQ(maps[0]["findsShown"], nlohmann::json::array());
    EXPECT_EQ(maps[1]["pawnPosition"], 1);
    EXPECT_EQ(maps[1]["pawnSite"], 2) << "the pawn on the site of order 1";
    EXPECT_EQ(maps[1]["findsShown"], nlohmann::json::array({1})) << "the first site's find in colour";

    const std::string progress = slurp(data / "found_file.xml");
    EXPECT_NE(progress.find("<obj id=\"1\" found=\"1\" />"), std::string::npos) << progress;
    EXPECT_NE(progress.find("<obj id=\"2\" found=\"0\" />"), std::string::npos) << progress;
}

}  // namespace
