#pragma once
// A fresh writable directory, stored settings, trace and GameManager for each
// test, with the repo's asset pack or a site list of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "framework/services/Trace.h"
#include "game/GameManager.h"
#include "game/PawnPosition.h"
#include "game/ProgressFile.h"
#include "tests/support/TestPaths.h"

namespace progresstest {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The progress file as our saves write it, for (key, found) pairs in order.
inline std::string progressText(const std::vector<std::pair<int, int>>& entries)
{
    std::string text = "<?xml version=\"1.0\"?>\n<oggetti>\n";
    for (auto [key, found] : entries) {
        text += "\t<obj id=\"" + std::to_string(key) + "\" found=\"" + std::to_string(found) + "\" />\n";
    }
    return text + "</oggetti>\n";
}

/// The fourteen sites of the asset pack (keys 1..14 with orders 0..13), the first `found` of them found.
inline std::string packProgress(int found)
{
    std::vector<std::pair<int, int>> entries;
    for (int key = 1; key <= 14; ++key) entries.emplace_back(key, key <= found ? 1 : 0);
    return progressText(entries);
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& files = engine::FileUtils::getInstance();
        files.setWritablePath(dataDir().string());
        files.setAssetRoot(DUNEDIG_ASSETS_DIR);
        engine::UserDefault::getInstance().setDirectory("");
        dunedig::GameManager::resetForTesting();
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath().string()));
    }

    void TearDown() override
    {
        dunedig::Trace::getInstance().close();
        auto& files = engine::FileUtils::getInstance();
        files.setAssetRoot("");
        files.setWritablePath("");
        engine::UserDefault::getInstance().setDirectory("");
    }

    fs::path dataDir() const { return dir.path() / "data"; }
    fs::path tracePath() const { return dir.path() / "trace.jsonl"; }
    fs::path progressPath() const { return dataDir() / "found_file.xml"; }
    fs::path setAsidePath() const { return dataDir() / "found_file.xml.bad"; }

    std::string savedProgress() const { return slurp(progressPath()); }
    void putProgress(const std::string& bytes) const { put(progressPath(), bytes); }

    /// Replaces the asset pack by a single site list of the test's own.
    void useSiteList(const std::string& xml)
    {
        put(dir.path() / "assets" / "MapPositions.xml", xml);
        engine::FileUtils::getInstance().setAssetRoot((dir.path() / "assets").string());
    }

    /// Stores the pawn position as a previous session would have left it.
    void storePawn(int position) { dunedig::storePawnPosition(position); }

    /// The pawn position as a fresh reader of the settings file sees it (so only flushed values count).
    int flushedPawn() const
    {
        engine::UserDefault fresh(dataDir().string());
        return fresh.getIntegerForKey("POS_PEDINA", -1);
    }

    /// Trace lines of one type, in order.
    std::vector<nlohmann::json> traced(const std::string& type) const
    {
        std::vector<nlohmann::json> lines;
        std::istringstream in(slurp(tracePath()));
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_discarded() && event.value("type", "") == type) lines.push_back(event);
        }
        return lines;
    }

    /// The labels of the analytics events reported, in order.
    std::vector<std::string> analyticsLabels() const
    {
        std::vector<std::string> labels;
        for (const auto& event : traced("analytics")) {
            EXPECT_EQ(event.value("category", ""), "Error");
            EXPECT_EQ(event.value("action", ""), "Map");
            labels.push_back(event.value("label", ""));
        }
        return labels;
    }

    size_t progressWrites() const { return traced("progress").size(); }

    testsupport::TempDir dir;
};

}  // namespace progresstest
