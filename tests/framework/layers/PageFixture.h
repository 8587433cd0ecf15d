#pragma once
// A headless engine with a renderer behind the director (pages, sprites and curtains
// need their pictures as textures), on the virtual clock, with recorded audio, an open
// trace, an empty scene catalogue and a fresh GameManager. The renderer is the null
// backend; a test that reads frames back sets `pixels` in its constructor and gets
// headless GL.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "framework/services/Trace.h"
#include "game/GameManager.h"
#include "game/SceneCatalogue.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestDevices.h"

class PageFixture : public ::testing::Test {
protected:
    /// Window size of the test; override before SetUp runs (in the constructor).
    engine::Size2 windowSize{1024.f, 768.f};
    /// Set in the constructor to draw on headless GL and read frames back.
    bool pixels = false;

    void SetUp() override
    {
        REQUIRE_RENDERER(device_, pixels, int(windowSize.width), int(windowSize.height));
        testsupport::GameHarness::Options options;
        options.windowSize = windowSize;
        game_ = std::make_unique<testsupport::GameHarness>(options);
        game_->director().setRenderer(device_.renderer.get());
        dunedig::VORLA_AudioEngine::sharedInstance()->resetForTesting();
        dunedig::SceneCatalogue::clear();
        dunedig::GameManager::resetForTesting();
        tracePath_ = game_->dataDir().parent_path() / (game_->dataDir().filename().string() + ".trace.jsonl");
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath_.string()));
    }

    void TearDown() override
    {
        dunedig::Trace::getInstance().close();
        dunedig::SceneCatalogue::clear();
        if (game_) game_->director().setRenderer(nullptr);
        game_.reset();
        engine::AutoreleasePool::instance().drain();
        device_.reset();
        std::error_code ec;
        std::filesystem::remove(tracePath_, ec);
    }

    testsupport::GameHarness& game() { return *game_; }

    /// The page of the running scene (the first page among its children), or null.
    dunedig::VORLA_PageLayer* runningPage() const
    {
        engine::Scene* scene = game_->runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* page = dynamic_cast<dunedig::VORLA_PageLayer*>(child)) return page;
        }
        return nullptr;
    }

    bool inputOn() const { return game_->director().getEventDispatcher()->isEnabled(); }

    /// Trace lines of one type, in order.
    std::vector<nlohmann::json> traced(const std::string& type) const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(tracePath_);
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_discarded() && event.value("type", "") == type) lines.push_back(event);
        }
        return lines;
    }

    /// The names of the pages that entered, in order.
    std::vector<std::string> pagesEntered() const
    {
        std::vector<std::string> names;
        for (const auto& line : traced("page")) names.push_back(line.value("name", ""));
        return names;
    }

    /// Recorded plays of files whose path ends in `file`.
    std::vector<engine::RecordedAudioCall> plays(const std::string& file) const
    {
        std::vector<engine::RecordedAudioCall> found;
        for (const auto& call : game_->audio().log()) {
            if (call.op == "play" && call.path.size() >= file.size() &&
                call.path.compare(call.path.size() - file.size(), file.size(), file) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    /// The last frame drawn (empty unless `pixels`).
    engine::Image frame() { return device_.frame(); }

    testsupport::TestRenderer device_;
    std::unique_ptr<testsupport::GameHarness> game_;
    std::filesystem::path tracePath_;
};
