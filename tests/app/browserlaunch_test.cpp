// Pure logic: the page address's query as the game's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BrowserLaunch.h"
#include "app/LaunchSetup.h"

namespace {

using dunedig::browserArguments;
using Args = std::vector<std::string>;

TEST(BrowserLaunch, TakesThePlayersFlagsAndAddsTheCanvasAndThePagesFolders)
{
    auto result = browserArguments({"--lang", "it", "--seed", "7", "--trace", "/tmp/trace.jsonl"}, {1280.f, 800.f});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.args, (Args{"--lang", "it", "--seed", "7", "--trace", "/tmp/trace.jsonl", "--size", "1280x800",
                                 "--assets", "/assets", "--data", "/data"}));
    // What the page gives is what the program parses.
    auto parsed = engine::parseLaunchOptions(result.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->windowSize.width, 1280.f);
    EXPECT_EQ(parsed.options->dataDir, "/data");
}

TEST(BrowserLaunch, RefusesWhatAnAddressMustNotChange)
{
    const std::vector<Args> refused = {
        {"--data", "/tmp"},                 // the saved game's folder is the page's own
        {"--assets", "/data"},
        {"--script", "/data/found_file.xml"},
        {"--trace", "/data/found_file.xml"},  // a trace over the saved game
        {"--trace", "/tmp/../data/found_file.xml"},
        {"--trace", "/tmp/"},
        {"--trace", "trace.jsonl"},
        {"--lang"},                         // no value
        {"--headless", "1"},
    };
    for (const Args& args : refused) {
        auto result = browserArguments(args, {1024.f, 768.f});
        EXPECT_TRUE(result.args.empty()) << args[0];
        EXPECT_EQ(result.error.rfind("dunedig: ", 0), 0u) << args[0];
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

}  // namespace
