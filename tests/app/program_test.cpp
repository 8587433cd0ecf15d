// The program end to end: command-line checks, headless screenshots, scripted input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;

std::vector<uint8_t> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Program, BadInputIsRefusedWithOneLineAndTouchesNothing)
{
    testsupport::TempDir dir;
    fs::path data = dir.path() / "data";
    fs::path badScript = dir.path() / "bad.txt";
    std::ofstream(badScript) << "1.0 down 0 10 10\n0.5 up 0\n";
    fs::path notAPack = dir.path() / "empty";
    fs::create_directory(notAPack);
    fs::path aFile = dir.path() / "a-file";
    std::ofstream(aFile) << "not a folder";
    fs::path shotIntoNowhere = dir.path() / "shot.txt";
    std::ofstream(shotIntoNowhere) << "0.5 screenshot " << (dir.path() / "no-such-folder" / "a.png").string() << "\n";

    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frobnicate"}, "unknown option"},
        {{"--size", "big"}, "--size"},
        {{"--assets", (dir.path() / "missing").string()}, "does not exist"},
        {{"--assets", notAPack.string()}, "is not the asset pack"},
        {{"--script", (dir.path() / "none.txt").string()}, "cannot read the script"},
        {{"--script", badScript.string()}, "line 2"},
        {{"--data", (aFile / "data").string()}, "cannot be written"},
        {{"--lang", "dutch"}, "unknown language 'dutch' for --lang: give one of en, zh, fr, it, de, es, ru, ko, ja, pt"},
        {{"--lang", "xx"}, "unknown language 'xx'"},
        {{"--script", dir.path().string()}, "cannot read the script"},
        {{"--screenshot", (dir.path() / "no-such-folder" / "a.png").string()}, "does not exist"},
        {{"--script", shotIntoNowhere.string()}, "does not exist"},
        {{"--size", "16384x16384"}, "each side 16 to 8192"},
        {{"--run-for", "1e308"}, "at most 3600"},
        {{"--screenshot-at", "3601", "--screenshot", (dir.path() / "a.png").string()}, "at most 3600"},
    };
    for (const auto& [args, expected] : cases) {
        std::vector<std::string> full = args;
        full.insert(full.begin(), {"--headless", "--run-for", "0"});
        if (std::find(args.begin(), args.end(), "--data") == args.end()) {
            full.push_back("--data");
            full.push_back(data.string());
        }
        // A few seconds is generous for a refusal; the faults it guards against ran for a
        // minute (a huge frame) or for ever (an endless run).
        auto result = runProgram(full, 10);
        EXPECT_EQ(result.exitStatus, 2) << args[0];
        EXPECT_NE(result.stderrText.find(expected), std::string::npos) << result.stderrText;
        EXPECT_EQ(std::count(result.stderrText.begin(), result.stderrText.end(), '\n'), 1) << result.stderrText;
        EXPECT_FALSE(fs::exists(data)) << "the data folder was created for " << args[0];
    }
}

TEST(Program, HeadlessRunWritesTheScreenshotsItWasAskedFor)
{
    testsupport::TempDir dir;
    fs::path atEnd = dir.path() / "end.png";
    fs::path scripted = dir.path() / "scripted.png";
    fs::path script = dir.path() / "script.txt";
    std::ofstream(script) << "0.20 down 0 10 10\n0.30 up 0\n0.50 screenshot " << scripted.string() << "\n";

    auto result = runProgram({"--headless", "--size", "320x200", "--run-for", "1", "--screenshot", atEnd.string(),
                              "--script", script.string(), "--data", (dir.path() / "data").string()});
    ASSERT_EQ(result.exitStatus, 0) << result.stderrText;
    for (const fs::path& file : {atEnd, scripted}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithBytes(readFile(file))) << file;
        EXPECT_EQ(image.width(), 320);
        EXPECT_EQ(image.height(), 200);
    }
}

}  // namespace
