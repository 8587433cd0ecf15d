// The dig page through the built program, headless, read from the trace and the data folder:
// the committed script of the pyramid's screenshots from a fresh data folder (menu, map, the
// first site's entrance won, every trench dug out, the prize button, the cleaning page), and
// the forward arrows of a site completed before, which skip from its entrance page to the dig
// page and on to the cleaning page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "pages/entrance/FindEntrance.h"
#include "tests/game/ProgressFixture.h"
#include "tests/pages/dig/DigFixture.h"
#include "tests/pages/map/MapRoute.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramTrace.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// About 80 s of game time drawn frame by frame take longer on a loaded machine; the test's own
// limit is 300 s.

std::vector<json> runProgram(const fs::path& dir, const fs::path& data, const fs::path& script, const std::string& runFor)
{
    // The trace goes into the caller's temporary folder, so separate runs cannot read each other's
    // lines.
    const fs::path trace = dir / "trace.jsonl";
    // The window size must match the coordinates used in the scripts, and the fixed seed makes the
    // program's random choices repeatable. The data folder decides whether it starts as a new
    // player or with completed sites.
    const testsupport::ProgramResult result =
        testsupport::runProgram({"--headless", "--size", "1024x768", "--data", data.string(), "--seed", "1",
                                 "--run-for", runFor, "--script", script.string(), "--trace", trace.string()},
                                testsupport::kLongProgramRunSeconds);
    // Not fatal, so the trace is still read after a bad exit and the caller's checks can show how
    // far the program came.
    EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
    return testsupport::readTraceLines(trace);
}

// Lists the pages in the order they were entered. A line without a type or a name falls back to an
// empty string instead of throwing.
std::vector<std::string> pageNames(const std::vector<json>& lines)
{
    std::vector<std::string> names;
    for (const json& line : lines) {
        if (line.value("type", "") == "page") names.push_back(line.value("name", ""));
    }
    return names;
}

TEST(DigProgramTest, TheFirstSiteIsDugOutAndThePrizeLeadsToTheCleaningPage)
{
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path script = dir.path() / "script.txt";
    const std::string runFor = testsupport::copyCommittedScript("dig_piramide_script_1024x768.txt", script);
    // The returned text is the run time handed to the program, so the test cannot go on without
    // it.
    ASSERT_FALSE(runFor.empty());
    const std::vector<json> lines = runProgram(dir.path(), data, script, runFor);

    const std::vector<std::string> expected{"VORLA_Splash",      "GameSelectorPageLayer", "MapPageLayer",
                                            "PiramidePageLayer", "DigPageLayer",          "CleanPageLayer"};
    // The whole list is compared, so an additional page, a repeated one or a different order fails
    // as well.
    EXPECT_EQ(pageNames(lines), expected);
    const json dig = testsupport::firstPageLine(lines, "DigPageLayer");
    // Required before the layout is read: without a dig page line there would be no trenches to
    // index.
    ASSERT_TRUE(dig.is_object());
    int finds = 0;
    for (const json& trench : dig["layout"]["trenches"]) finds += trench["find"].get<bool>();
    ASSERT_GT(finds, 0);

    // The value -1 stands for not seen yet, which no real time in the trace can be mistaken for.
    double lastFindDug = -1.0, yeah = -1.0, applause = -1.0, boing = -1.0, cleaning = -1.0;
    int dugOut = 0, findsDug = 0, progressWrites = 0;
    for (const json& line : lines) {
        const std::string type = line.value("type", "");
        const double t = line.value("t", 0.0);
        // Keeps the lines from the opening of the dig page up to the cleaning page. The cleaning
        // page's own line still passes, because its time is set just below; later lines are
        // skipped, so its sounds and progress writes are not counted here.
        if (t < dig["t"].get<double>() || cleaning >= 0.0) continue;
        if (type == "page" && line.value("name", "") == "CleanPageLayer") cleaning = t;
        if (type == "progress") ++progressWrites;
        if (type == "dug-out") {
            ++dugOut;
            if (line.value("find", false)) ++findsDug, lastFindDug = t;
        }
        const std::string file = line.value("file", "");
        if (type != "sound") continue;
        if (file == "yeah.mp3") yeah = t;
        if (file == "applausi.mp3") applause = t;
        // The first such sound after the applause is the one that belongs to the prize button;
        // earlier or later ones must not replace it.
        if (file == "boing.mp3" && applause >= 0.0 && boing < 0.0) boing = t;
    }
    EXPECT_EQ(dugOut, 9) << "every trench dug out";
    EXPECT_EQ(findsDug, finds);
    // Exact equality is intended: the cheer and the dig-out must carry the same time in the trace.
    EXPECT_DOUBLE_EQ(yeah, lastFindDug) << "the cheer comes with the last find";
    EXPECT_NEAR(applause - yeah, 4.9, 0.02) << "the applause once it is in the backpack";
    EXPECT_NEAR(boing - applause, 2.0, 0.02) << "the prize button grows 2 s later";
    // If the cleaning page was not reached, its time is still -1 and this fails.
    EXPECT_GT(cleaning, boing) << "the prize button leads to the cleaning page";

    EXPECT_EQ(progressWrites, 0) << "the dig page writes nothing to the progress store";
    // The stored progress is also read as text, because the trace alone would not show what ended
    // up in the file.
    const std::string progress = progresstest::slurp(data / "found_file.xml");
    EXPECT_EQ(progress.find("found=\"1\""), std::string::npos) << progress;
}

// The arrows are placed alike on every site page; they are read from pages opened here.
class DigForwardProgramTest : public DigFixture {
protected:
    // Opens a page of site 1 as a completed site and returns the centre of its forward arrow. The
    // key and the completed flag are set first, since the arrow depends on them when the page
    // opens.
    engine::Point2 forwardArrowOf(dunedig::SceneTypes page)
    {
        dunedig::GameManager::sharedInstance().setKey(1);
        dunedig::GameManager::sharedInstance().setOggettoFounded(true);
        dunedig::VORLA_PageLayer* opened = open(page);
        dunedig::VORLA_ButtonDoubleConfirm* arrow = nullptr;
        // The page is either an entrance page or a dig page, so one of the two casts finds the
        // arrow. If neither does, the point (0, 0) is returned, and the caller rejects it by
        // requiring x above 0.
        if (auto* entrance = dynamic_cast<dunedig::FindEntrance*>(opened)) arrow = entrance->getForwardButton();
        if (auto* dig = dynamic_cast<dunedig::DigPageLayer*>(opened)) arrow = dig->getForwardButton();
        return arrow ? centreOf(arrow) : engine::Point2{};
    }
};

TEST_F(DigForwardProgramTest, OnASiteCompletedBeforeTheForwardArrowsSkipToTheDigPageAndOnToCleaning)
{
    // The fixture's own data folder gets the completed site so that the positions can be measured
    // here. The program runs on another folder, which is filled the same way further down.
    maptest::storeCompletedSites(game().dataDir(), 1);
    const engine::Point2 trench = maptest::settledTrench(game(), 1);
    const engine::Point2 entranceForward = forwardArrowOf(dunedig::SCENE_PIRAMIDE);
    const engine::Point2 digForward = forwardArrowOf(dunedig::SCENE_DIG);
    ASSERT_GT(trench.x, 0.f);
    ASSERT_GT(entranceForward.x, 0.f);
    ASSERT_GT(digForward.x, 0.f);

    // Two taps on each arrow within its four seconds; each page's curtains have opened by then.
    struct Tap {
        double t;
        engine::Point2 at;
    };
    // One tap each leads to the map and into the site. The arrows then get two taps one second
    // apart, because a single tap merely arms them.
    const Tap taps[] = {{12.0, {512.f, 315.f}}, {19.5, trench},       {22.0, entranceForward}, {23.0, entranceForward},
                        {28.0, digForward},     {29.0, digForward}};
    testsupport::TempDir dir;
    const fs::path script = dir.path() / "script.txt";
    {
        // The stream lives in a block of its own, so the file is flushed and closed before the
        // program reads it.
        std::ofstream out(script);
        out << std::fixed << std::setprecision(2);
        for (const Tap& tap : taps) {
            // Writes a press and its release 0.1 s later, so the first tap becomes "12.00 down 0
            // 512.00 315.00" and "12.10 up 0".
            out << tap.t << " down 0 " << tap.at.x << ' ' << tap.at.y << '\n' << tap.t + 0.1 << " up 0\n";
        }
    }
    const fs::path data = dir.path() / "data";
    // The progress has to be in the folder before the program starts, or the site would count as
    // new and its forward arrows would stay hidden.
    maptest::storeCompletedSites(data, 1);
    // The last tap is at 29 s, which leaves 3 s for the cleaning page to be entered and traced.
    const std::vector<json> lines = runProgram(dir.path(), data, script, "32");

    const std::vector<std::string> expected{"VORLA_Splash",      "GameSelectorPageLayer", "MapPageLayer",
                                            "PiramidePageLayer", "DigPageLayer",          "CleanPageLayer"};
    EXPECT_EQ(pageNames(lines), expected);
    const json dig = testsupport::firstPageLine(lines, "DigPageLayer");
    const json cleaning = testsupport::firstPageLine(lines, "CleanPageLayer");
    ASSERT_TRUE(dig.is_object() && cleaning.is_object());
    // The window between 23 and 28 s shows that the first tap, at 22 s, did not lead on by itself,
    // and that the dig page was there before its own arrow was tapped.
    EXPECT_GT(dig["t"].get<double>(), 23.0) << "the second tap on the entrance's arrow leads on";
    EXPECT_LT(dig["t"].get<double>(), 28.0);
    EXPECT_GT(cleaning["t"].get<double>(), 29.0) << "the second tap on the dig page's arrow leads on";
    for (const json& line : lines) {
        EXPECT_NE(line.value("type", ""), "dug-out") << "nothing was dug on the way";
    }
}

}  // namespace
