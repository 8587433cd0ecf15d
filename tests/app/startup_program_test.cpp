// The start sequence as the program runs it: three runs on one data folder, the
// host version given on the command line, the trace read back.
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

}  // namespace
