// Whole sites through the built program, headless, from committed scripts: the first site
// from a fresh data folder and the last one from a folder with every other site found, each
// from the map through its pages to the puzzle page, every piece put in place, the find
// washed clean, the notebook, and back to the map, read from the trace and the progress file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/pages/puzzle/PuzzleFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramTrace.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

/// Runs the committed script `name` of docs/screenshots without its screenshots (which would
/// land in the source tree) for as long as its header asks, with `data` as the data folder.
void runCommittedScript(const std::string& name, const fs::path& data, const fs::path& trace, const fs::path& work)
{
    // The script is copied into the work folder, and the run uses that copy. The copying also
    // returns the running time from the header, which is empty if the header gives none.
    const fs::path script = work / "script.txt";
    const std::string runFor = testsupport::copyCommittedScript(name, script);
    ASSERT_FALSE(runFor.empty()) << name << " says how long it runs";
    // The fixed seed makes runs repeatable, and the time limit ends a program that hangs.
    const testsupport::ProgramResult result =
        testsupport::runProgram({"--headless", "--size", "1024x768", "--data", data.string(), "--seed", "1",
                                 "--run-for", runFor, "--script", script.string(), "--trace", trace.string()},
                                testsupport::kLongProgramRunSeconds);
    ASSERT_EQ(result.exitStatus, 0) << result.stderrText;
}

TEST(PuzzleProgramTest, TheFirstSitesFindIsAssembledWashedRecordedAndThePawnMovesOn)
{
    testsupport::TempDir dir;
    // The folder is only named here, not created, so the program begins without any progress.
    const fs::path data = dir.path() / "data";
    const fs::path trace = dir.path() / "trace.jsonl";
    ASSERT_NO_FATAL_FAILURE(runCommittedScript("puzzle_script_1024x768_en.txt", data, trace, dir.path()));

    std::vector<std::string> pages;
    nlohmann::json puzzle, rested, mapAfter;
    // A negative time means "not seen yet". The loop and the checks after it rely on this, as real
    // trace times start at 0.
    double puzzleEntered = -1.0, recorded = -1.0, clean = -1.0, notebook = -1.0;
    int pawnStored = -1, attached = 0;
    // One pass over the trace in the order it was written. Page lines are handled first, and the
    // time of entering the puzzle page then opens the way for the other lines.
    for (const nlohmann::json& line : testsupport::readTraceLines(trace)) {
        const std::string type = line.value("type", "");
        const double t = line.value("t", 0.0);
        if (type == "page") {
            pages.push_back(line.value("name", ""));
            if (pages.back() == "BonesPageLayer") {
                puzzle = line["layout"];
                puzzleEntered = t;
            }
            // The map is shown twice in the run. Only the visit after the puzzle page is kept.
            if (pages.back() == "MapPageLayer" && puzzleEntered >= 0.0) mapAfter = line;
        }
        // Sounds, settings and progress lines from earlier pages end here, so the counts below
        // belong to the puzzle page and what follows it.
        if (puzzleEntered < 0.0) continue;
        // Only the first layout line is kept, the one to compare with the layout given on entry.
        if (type == "layout" && rested.is_null()) rested = line;
        if (type == "progress") recorded = t;
        if (type == "setting" && line.value("key", "") == "POS_PEDINA") pawnStored = line.value("value", -1);
        if (type != "sound") continue;
        const std::string file = line.value("file", "");
        if (file == "attach.mp3") ++attached;
        if (file == "wow.mp3") clean = t;
        // The boing also marks a missed piece, so it stands for the notebook only after the
        // celebration sound, and only the first one counts.
        if (file == "boing.mp3" && clean >= 0.0 && notebook < 0.0) notebook = t;
    }
    // The lists are compared whole, so a page skipped, repeated or out of order fails.
    const std::vector<std::string> expected{"VORLA_Splash", "GameSelectorPageLayer", "MapPageLayer", "PiramidePageLayer",
                                            "DigPageLayer", "CleanPageLayer", "BonesPageLayer", "MapPageLayer"};
    EXPECT_EQ(pages, expected) << "the whole first site, on its real pages";

    ASSERT_TRUE(puzzle.is_object());
    EXPECT_EQ(puzzle["site"], 1);
    for (const char* field : {"icons", "targets", "outline", "sponge", "info", "back"}) {
        EXPECT_TRUE(puzzle.contains(field)) << field;
    }
    EXPECT_EQ(puzzle["icons"].size(), 6u);
    EXPECT_EQ(puzzle["targets"].size(), 6u);
    ASSERT_TRUE(rested.is_object()) << "a layout line once the strip came to rest";
    EXPECT_EQ(rested["site"], 1);
    EXPECT_NE(rested["icons"], puzzle["icons"]) << "the icons moved with the strip";

    EXPECT_EQ(attached, 6) << "every piece snapped once";
    ASSERT_GE(clean, 0.0) << "the find came clean";
    // Both lines must carry the same time, not merely close ones: the record may not lag behind
    // the celebration.
    EXPECT_DOUBLE_EQ(recorded, clean) << "the record comes with the celebration";
    // The stored position counts from 0 and the map's sites from 1, so position 1 is the pawn on
    // site 2, as checked below.
    EXPECT_EQ(pawnStored, 1);
    // The tolerance leaves room for the notebook coming on a frame slightly off the exact 5 s.
    EXPECT_NEAR(notebook - clean, 5.0, 0.05) << "the notebook slides in 5 s later";
    const std::string progress = puzzletest::slurp(data / "found_file.xml");
    EXPECT_NE(progress.find("<obj id=\"1\" found=\"1\""), std::string::npos) << progress;
    // The neighbouring site must stay unfound, so only this find was recorded.
    EXPECT_NE(progress.find("<obj id=\"2\" found=\"0\""), std::string::npos) << progress;

    ASSERT_TRUE(mapAfter.is_object());
    EXPECT_EQ(mapAfter["pawnSite"], 2) << "the pawn on the second site";
    EXPECT_EQ(mapAfter["findsShown"], nlohmann::json::array({1})) << "the first site shows its find";
}

TEST(PuzzleProgramTest, TheLastSiteCompletesTheExpeditionAndThePawnGoes)
{
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path trace = dir.path() / "trace.jsonl";
    // Thirteen finds and the pawn on the last site, as a player who got that far has them.
    fs::copy(fs::path(DUNEDIG_SOURCE_DIR) / "docs/screenshots/map_thirteen_sites_data", data, fs::copy_options::recursive);
    ASSERT_NO_FATAL_FAILURE(runCommittedScript("puzzle_last_site_script_1024x768.txt", data, trace, dir.path()));

    std::vector<std::string> pages;
    nlohmann::json puzzle, mapBefore, mapAfter;
    int pawnStored = -1, progressWrites = 0;
    for (const nlohmann::json& line : testsupport::readTraceLines(trace)) {
        const std::string type = line.value("type", "");
        if (type == "page") {
            pages.push_back(line.value("name", ""));
            if (pages.back() == "BonesPageLayer") puzzle = line["layout"];
            // The puzzle's layout is null until that page has been entered, which tells the map
            // before it from the map after it.
            if (pages.back() == "MapPageLayer") (puzzle.is_null() ? mapBefore : mapAfter) = line;
        }
        // Writes made before the puzzle page do not count towards the single one expected.
        if (puzzle.is_null()) continue;
        if (type == "progress") ++progressWrites;
        if (type == "setting" && line.value("key", "") == "POS_PEDINA") pawnStored = line.value("value", -1);
    }
    const std::vector<std::string> expected{"VORLA_Splash", "GameSelectorPageLayer", "MapPageLayer", "SfingePageLayer",
                                            "DigPageLayer", "CleanPageLayer", "BonesPageLayer", "MapPageLayer"};
    EXPECT_EQ(pages, expected);
    ASSERT_TRUE(mapBefore.is_object());
    // Site 14 is position 13 when counted from 0, so this find still has one step to give.
    EXPECT_EQ(mapBefore["pawnSite"], 14);
    ASSERT_TRUE(puzzle.is_object());
    EXPECT_EQ(puzzle["site"], 14);
    EXPECT_EQ(progressWrites, 1) << "the find recorded once";
    // Position 14 is one past the last site's 13. There is no site for it, which is why the map
    // shows no pawn.
    EXPECT_EQ(pawnStored, 14);

    const std::string progress = puzzletest::slurp(data / "found_file.xml");
    // No entry may be left unfound. The map's list of 14 finds below confirms the same from the
    // program's side.
    EXPECT_EQ(progress.find("found=\"0\""), std::string::npos) << progress;
    ASSERT_TRUE(mapAfter.is_object());
    EXPECT_EQ(mapAfter["pawnPosition"], 14);
    EXPECT_TRUE(mapAfter["pawnSite"].is_null()) << "no pawn once every site is found";
    EXPECT_EQ(mapAfter["findsShown"].size(), 14u);
}

}  // namespace
