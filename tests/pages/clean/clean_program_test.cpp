// The cleaning page through the built program, headless, from a fresh data folder and
// the committed script of its screenshots: the first site up to the cleaning page, the
// three tools over every piece, the fanfare, the prize button and the puzzle page, read
// from the trace and the progress file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/ProgressFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramTrace.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// 129 s of game time drawn frame by frame take about as long on a busy machine, and longer
// while other tests share it; the test's own limit is 300 s.

TEST(CleanProgramTest, TheFirstSiteIsCleanedWithTheThreeToolsAndThePrizeLeadsToThePuzzle)
{
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path trace = dir.path() / "trace.jsonl";
    const fs::path script = dir.path() / "script.txt";
    const std::string runFor = testsupport::copyCommittedScript("clean_script_1024x768.txt", script);
    ASSERT_FALSE(runFor.empty());
    const testsupport::ProgramResult result =
        testsupport::runProgram({"--headless", "--size", "1024x768", "--data", data.string(), "--seed", "1",
                                 "--run-for", runFor, "--script", script.string(), "--trace", trace.string()},
                                testsupport::kLongProgramRunSeconds);
    ASSERT_EQ(result.exitStatus, 0) << result.stderrText;

    std::vector<std::string> pages;
    double cleanEntered = -1.0;
    std::vector<double> toolsDone;
    double wow = -1.0, fanfare = -1.0, prize = -1.0;
    int progressWritesOnThePage = 0;
    for (const nlohmann::json& line : testsupport::readTraceLines(trace)) {
        const std::string type = line.value("type", "");
        const double t = line.value("t", 0.0);
        if (type == "page") {
            pages.push_back(line.value("name", ""));
            if (pages.back() == "CleanPageLayer") cleanEntered = t;
        }
        if (type == "progress" && cleanEntered >= 0.0) ++progressWritesOnThePage;
        if (type != "sound" || cleanEntered < 0.0) continue;
        const std::string file = line.value("file", "");
        if (file == "StrumentoEnd.mp3") toolsDone.push_back(t);
        if (file == "wow.mp3") wow = t;
        if (file == "trombe.mp3") fanfare = t;
        if (file == "boing.mp3" && prize < 0.0) prize = t;
    }
    const std::vector<std::string> expected{"VORLA_Splash",  "GameSelectorPageLayer", "MapPageLayer",  "PiramidePageLayer",
                                            "DigPageLayer",  "CleanPageLayer",        "BonesPageLayer"};
    EXPECT_EQ(pages, expected);
    ASSERT_EQ(toolsDone.size(), 3u) << "brush, scalpel and compressor each finished once";
    EXPECT_DOUBLE_EQ(wow, toolsDone.back()) << "the fanfare comes with the last stain";
    EXPECT_DOUBLE_EQ(fanfare, toolsDone.back());
    EXPECT_NEAR(prize - wow, 2.0, 0.02) << "the prize button grows 2 s later";

    EXPECT_EQ(progressWritesOnThePage, 0) << "the cleaning page writes nothing to the progress store";
    const std::string progress = progresstest::slurp(data / "found_file.xml");
    EXPECT_EQ(progress.find("found=\"1\""), std::string::npos) << progress;
}

}  // namespace
