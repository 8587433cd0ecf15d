#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/InputScript.h"
#include "engine/platform/LaunchOptions.h"
#include "tests/support/FuzzRegressions.h"

namespace {

using namespace engine;

TEST(LaunchOptions, ParsesEveryOption)
{
    auto result = parseLaunchOptions({"--headless", "--size", "2048x976", "--lang", "it", "--assets", "/a", "--data", "/d",
                                      "--run-for", "3", "--screenshot", "out.png", "--screenshot-at", "2.5", "--script",
                                      "s.txt", "--trace", "t.jsonl", "--seed", "42", "--api-level", "21",
                                      "--host-version", "2.0.1"});
    ASSERT_TRUE(result.options) << result.error;
    const LaunchOptions& o = *result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.windowSize, Size2(2048, 976));
    EXPECT_EQ(o.language, "it");
    EXPECT_EQ(o.runFor, 3.0);
    EXPECT_EQ(o.screenshotAt, 2.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.apiLevel, 21);
    EXPECT_EQ(o.hostVersion, "2.0.1");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_FALSE(o.autoplay);
    EXPECT_FALSE(o.monkeyEvents);

    auto players = parseLaunchOptions({"--autoplay", "--autoplay-sites", "2", "--page-shots", "shots"});
    ASSERT_TRUE(players.options) << players.error;
    EXPECT_TRUE(players.options->autoplay);
    EXPECT_EQ(players.options->autoplaySites, 2);
    EXPECT_EQ(players.options->pageShotsDir, "shots");
    auto monkey = parseLaunchOptions({"--monkey", "100000", "--version"});
    ASSERT_TRUE(monkey.options) << monkey.error;
    EXPECT_EQ(monkey.options->monkeyEvents, 100000);
    EXPECT_TRUE(monkey.options->showVersion);
}

TEST(LaunchOptions, HelpGivesEveryOptionALineWithItsDefault)
{
    const std::string help = launchUsage();
    for (const char* flag : {"--headless", "--size", "--lang", "--assets", "--data", "--run-for", "--screenshot",
                             "--screenshot-at", "--script", "--trace", "--seed", "--api-level", "--host-version",
                             "--autoplay", "--autoplay-sites", "--page-shots", "--monkey"}) {
        const std::size_t at = help.find(std::string("\n  ") + flag + " ");
        ASSERT_NE(at, std::string::npos) << flag;
        const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find("(default: "), std::string::npos) << line;
        EXPECT_TRUE(parseLaunchOptions({flag}).options || parseLaunchOptions({flag}).error.find("needs a value") !=
                                                               std::string::npos)
            << flag << " is in the help but not understood";
    }
    EXPECT_EQ(launchVersion(), std::string("dunedig ") + DUNEDIG_VERSION);
}

TEST(LaunchOptions, BadInputNamesTheProblem)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--size", "1024"}, "bad value '1024' for --size"},
        {{"--size", "0x0"}, "bad value '0x0' for --size"},
        {{"--run-for", "-1"}, "bad value '-1' for --run-for"},
        {{"--run-for", "1e308"}, "bad value '1e308' for --run-for"},
        {{"--screenshot-at", "3600.5"}, "bad value '3600.5' for --screenshot-at"},
        {{"--size", "8193x600"}, "bad value '8193x600' for --size"},
        {{"--lang", ""}, "bad value '' for --lang"},
        {{"--seed", "x"}, "bad value 'x' for --seed"},
        {{"--size"}, "option --size needs a value"},
        {{"--screenshot-at", "2"}, "--screenshot-at needs --screenshot"},
        {{"--monkey", "0"}, "bad value '0' for --monkey"},
        {{"--monkey", "10000001"}, "bad value '10000001' for --monkey"},
        {{"--autoplay-sites", "1"}, "--autoplay-sites goes with --autoplay"},
        {{"--page-shots", "d"}, "--page-shots goes with --autoplay"},
        {{"--autoplay", "--monkey", "5"}, "give one of them"},
        {{"--autoplay", "--script", "s.txt"}, "--autoplay makes its own input"},
        {{"--monkey", "5", "--script", "s.txt"}, "--monkey makes its own input"},
    };
    for (const auto& [args, expected] : cases) {
        auto result = parseLaunchOptions(args);
        EXPECT_FALSE(result.options);
        EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
    }
}

TEST(InputScript, ParsesTouchesKeysAndScreenshots)
{
    auto result = parseInputScript("# a tap and a back key\n"
                                   "1.50 down 0 512 300\n"
                                   "1.60 move 0 520.5 300\r\n"
                                   "\n"
                                   "1.70 up 0\n"
                                   "1.70 cancel 1\n"
                                   "2.00 key back\n"
                                   "2.50 screenshot shot.png\n");
    ASSERT_TRUE(result.script) << result.error;
    const auto& e = result.script->events;
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::TouchDown);
    EXPECT_EQ(e[1].location, Point2(520.5f, 300.f));
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::TouchUp);
    EXPECT_EQ(e[3].touchId, 1);
    EXPECT_EQ(e[4].argument, "back");
    EXPECT_EQ(e[5].argument, "shot.png");
    EXPECT_DOUBLE_EQ(e[5].time, 2.5);
}

TEST(InputScript, RejectsMalformedLinesWithTheirNumber)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1.0 down 0 5\n", "line 1: write 'down ID X Y'"},
        {"1.0 up 0\n0.5 up 0\n", "line 2: times must not go back"},
        {"soon down 0 1 1\n", "line 1: the time 'soon'"},
        {"1.0 jump\n", "line 1: unknown event 'jump'"},
        {"1.0 key home\n", "line 1: write 'key back'"},
        {"1.0 down -1 5 5\n", "line 1: write 'down ID X Y'"},
        {"1.0 move 0 5 -1e39\n", "line 1: write 'move ID X Y'"},
        {testsupport::fuzzRegression("input_script", "coordinate_beyond_float.txt"), "line 2: write 'down ID X Y'"},
    };
    for (const auto& [text, expected] : cases) {
        auto result = parseInputScript(text);
        EXPECT_FALSE(result.script);
        EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
    }
}

}  // namespace
