// The entrance pages through the built program, headless, from a fresh data folder:
// menu, map, a site's entrance, taps until the win, the hole, the dig page,
// read from the trace. The first site (the pyramid) from an empty folder; the sphinx,
// the ground and the mountain with the sites before them already completed, as the
// game would have stored them. A first run of each learns where its page hid the hole;
// the taps of the second run (same seed) aim at it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/pages/entrance/EntranceFixture.h"
#include "tests/pages/map/MapRoute.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramTrace.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kMapTapAt = 19.5;
constexpr double kTapsFrom = 22.0;
constexpr double kTapsUntil = 46.0;
constexpr const char* kRunFor = "50";

struct Site {
    int completedBefore;  // sites 1..this are done; the pawn stands on the next
    int key;
    const char* page;
    int blocks;
};

class EntranceProgramTest : public entrancetest::EntranceFixture {
protected:
    /// Where the program's map, settled on the pawn, shows the trench of `key`.
    engine::Point2 settledTrench(int completed, int key)
    {
        maptest::storeCompletedSites(game().dataDir(), completed);
        return maptest::settledTrench(game(), key);
    }

    std::vector<json> run(const fs::path& data, const std::string& script, const char* runFor)
    {
        const fs::path scriptFile = dir.path() / "script.txt";
        const fs::path trace = dir.path() / "trace.jsonl";
        std::ofstream(scriptFile, std::ios::trunc) << script;
        const testsupport::ProgramResult result =
            testsupport::runProgram({"--headless", "--size", "1024x768", "--data", data.string(), "--run-for", runFor,
                                     "--script", scriptFile.string(), "--trace", trace.string(), "--seed", "7"},
                                    testsupport::kLongProgramRunSeconds);
        EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
        return testsupport::readTraceLines(trace);
    }

    void playSite(const Site& site, engine::Point2 trench)
    {
        char nav[160];
        std::snprintf(nav, sizeof nav, "12.00 down 0 512 315\n12.10 up 0\n%.2f down 0 %.0f %.0f\n%.2f up 0\n", kMapTapAt,
                      trench.x, trench.y, kMapTapAt + 0.1);

        const fs::path first = dir.path() / "first";
        maptest::storeCompletedSites(first, site.completedBefore);
        const json entrance = testsupport::firstPageLine(run(first, nav, "21.5"), site.page);
        ASSERT_TRUE(entrance.is_object()) << "the map's trench of key " << site.key << " leads to " << site.page;
        EXPECT_EQ(entrance["layout"]["site"], site.key);
        EXPECT_EQ(entrance["layout"]["blocks"], site.blocks);

        const fs::path data = dir.path() / "data";
        maptest::storeCompletedSites(data, site.completedBefore);
        const std::vector<json> lines =
            run(data, nav + testsupport::tapsOverHoleCore(entrance["layout"]["hole"], kTapsFrom, kTapsUntil), kRunFor);
        EXPECT_EQ(testsupport::firstPageLine(lines, site.page), entrance) << "the second run replays the first";

        double entered = -1, fanfare = -1, applause = -1, dig = -1;
        int hits = 0, misses = 0;
        for (const json& line : lines) {
            const std::string type = line.value("type", "");
            const std::string file = line.value("file", "");
            const double t = line.value("t", 0.0);
            if (type == "page" && line.value("name", "") == site.page) entered = t;
            if (type == "page" && line.value("name", "") == "DigPageLayer") dig = t;
            if (entered < 0) continue;
            if (file == "Tada3.mp3") fanfare = t;
            if (file == "applausi.mp3") applause = t;
            hits += file == "dig1.mp3" || file == "dig2.mp3";
            misses += file == "dig3.mp3";
        }
        ASSERT_GT(entered, 0);
        ASSERT_GT(fanfare, entered) << "won within the taps";
        EXPECT_NEAR(applause - fanfare, 1.0, 0.02);
        EXPECT_GT(dig, applause) << "the tap on the hole leads to the dig page";
        EXPECT_GT(hits, 0);
        std::printf("%s: entered %.2f, won %.2f, dig page %.2f, %d hit and %d miss sounds\n", site.page, entered,
                    fanfare, dig, hits, misses);
    }

    testsupport::TempDir dir;
};

TEST_F(EntranceProgramTest, TheFirstSiteFromAFreshFolderIsWonAndLeadsToTheDigPage)
{
    playSite({0, 1, "PiramidePageLayer", 40}, settledTrench(0, 1));
}

TEST_F(EntranceProgramTest, TheSphinxOfTheSecondSite)
{
    playSite({1, 2, "SfingePageLayer", 25}, settledTrench(1, 2));
}

TEST_F(EntranceProgramTest, TheGroundOfTheThirdSite)
{
    playSite({2, 3, "TerrenoPageLayer", 8}, settledTrench(2, 3));
}

TEST_F(EntranceProgramTest, TheMountainOfTheFourthSite)
{
    playSite({3, 4, "MontagnaPageLayer", 8}, settledTrench(3, 4));
}

}  // namespace
