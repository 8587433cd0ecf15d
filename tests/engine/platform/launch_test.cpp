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
