// The start sequence as the program runs it: three runs on one data folder, the
// host version given on the command line, the trace read back.
#include <gtest/gtest.h>

#include <algorithm>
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
    std::istringstream in(slurp(path));
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded()) lines.push_back(event);
    }
    return lines;
}

TEST(StartUp, AChangedHostVersionMigratesTheProgressFileAndTheSplashLeadsToTheMainMenu)
{
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path trace = dir.path() / "trace.jsonl";
    auto run = [&](const std::string& version, const std::string& seconds) {
        auto result = testsupport::runProgram({"--headless", "--size", "320x240", "--run-for", seconds, "--data",
                                               data.string(), "--host-version", version, "--trace", trace.string()});
        EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
        return traceLines(trace);
    };

    auto first = run("3.0", "0.1");
    EXPECT_FALSE(fs::exists(data / "found_file.xml"));
    auto settingOf = [](const std::vector<nlohmann::json>& lines, const std::string& key) {
        for (const auto& line : lines) {
            if (line.value("type", "") == "setting" && line.value("key", "") == key) return line["value"];
        }
        return nlohmann::json();
    };
    EXPECT_EQ(settingOf(first, "UDEF_FIRSTRUN"), false);
    EXPECT_EQ(settingOf(first, "LAST_VERSION_INSTALLED"), "3.0");

    // A player's file from before a site was added: only key 1.
    const std::string old = "<?xml version=\"1.0\"?>\n<oggetti>\n\t<obj id=\"1\" found=\"1\" />\n</oggetti>\n";
    std::ofstream(data / "found_file.xml", std::ios::binary) << old;
    auto same = run("3.0", "0.1");
    EXPECT_EQ(slurp(data / "found_file.xml"), old);
    EXPECT_TRUE(settingOf(same, "UDEF_FIRSTRUN").is_null()) << "only the first run clears the flag";

    auto updated = run("3.1", "9.5");
    const std::string migrated = slurp(data / "found_file.xml");
    EXPECT_NE(migrated.find("<obj id=\"1\" found=\"1\""), std::string::npos) << migrated;
    EXPECT_NE(migrated.find("<obj id=\"14\" found=\"0\""), std::string::npos) << migrated;
    EXPECT_EQ(settingOf(updated, "LAST_VERSION_INSTALLED"), "3.1");

    std::vector<std::pair<std::string, double>> pages;
    for (const auto& line : updated) {
        if (line.value("type", "") == "page") pages.emplace_back(line.value("name", ""), line.value("t", -1.0));
    }
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].first, "VORLA_Splash");
    EXPECT_EQ(pages[1].first, "GameSelectorPageLayer");
    EXPECT_NEAR(pages[1].second, 8.9, 0.05);
}

TEST(StartUp, TheFirstFrameIsTracedAndTheSameScriptAndSeedGiveTheSameTraceRunAfterRun)
{
    // Pictures load on worker threads behind the splash and behind closing curtains; on the
    // virtual clock they still arrive at fixed frames, so nothing the game does depends on how
    // fast the machine decodes. The menu, the map (through the obelisk) and back (its back key).
    testsupport::TempDir dir;
    const fs::path script = dir.path() / "script.txt";
    std::ofstream(script) << "12.00 down 0 512 315\n12.10 up 0\n17.00 key back\n";
    auto run = [&](const std::string& name) {
        const fs::path trace = dir.path() / (name + ".jsonl");
        auto result = testsupport::runProgram({"--headless", "--size", "1024x768", "--run-for", "20", "--seed", "7",
                                               "--data", (dir.path() / name).string(), "--script", script.string(),
                                               "--trace", trace.string()});
        EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
        return traceLines(trace);
    };
    std::vector<nlohmann::json> first = run("one"), second = run("two");

    // The one value of the trace that is the machine's: the time of the first frame.
    for (auto* lines : {&first, &second}) {
        auto frame = std::find_if(lines->begin(), lines->end(),
                                  [](const nlohmann::json& line) { return line.value("type", "") == "first-frame"; });
        ASSERT_NE(frame, lines->end());
        EXPECT_GT(frame->value("ms", 0.0), 0.0);
        EXPECT_NEAR(frame->value("t", -1.0), 1.0 / 60.0, 1e-6) << "after the first frame";
        frame->erase("ms");
    }
    std::vector<std::string> pages;
    for (const auto& line : first) {
        if (line.value("type", "") == "page") pages.push_back(line.value("name", ""));
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"VORLA_Splash", "GameSelectorPageLayer", "MapPageLayer",
                                               "GameSelectorPageLayer"}));
    EXPECT_EQ(first, second);
}

}  // namespace
