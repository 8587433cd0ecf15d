#pragma once
// A headless game with the program's page table (the map and the pages it leads to), the
// asset pack and a fresh writable directory; helpers to reach the map's
// objects on screen and to read what was played.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Scene.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "game/GameManager.h"
#include "game/PawnPosition.h"
#include "game/SceneCatalogue.h"
#include "pages/map/MapInertia.h"
#include "framework/widgets/VORLA_Button.h"
#include "pages/map/MapPageLayer.h"
#include "pages/PageTable.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestDevices.h"

namespace maptest {

/// The asset pack's progress file with the sites of key 1..`found` completed.
inline std::string packProgress(int found)
{
    std::string text = "<?xml version=\"1.0\"?>\n<oggetti>\n";
    for (int key = 1; key <= 14; ++key) {
        text += "\t<obj id=\"" + std::to_string(key) + "\" found=\"" + (key <= found ? "1" : "0") + "\" />\n";
    }
    return text + "</oggetti>\n";
}

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { start({1024.f, 768.f}); }

    void TearDown() override { stop(); }

    /// A fresh game in a window of `window` pixels, drawing on the null backend (pictures
    /// need a renderer to load; nothing here reads pixels).
    void start(engine::Size2 window)
    {
        stop();
        REQUIRE_RENDERER(device, false, static_cast<int>(window.width), static_cast<int>(window.height));
        testsupport::GameHarness::Options options;
        options.windowSize = window;
        harness = std::make_unique<testsupport::GameHarness>(options);
        harness->director().setRenderer(device.renderer.get());
        dunedig::GameManager::resetForTesting();
        dunedig::VORLA_AudioEngine::sharedInstance()->resetForTesting();
        dunedig::MapInertia::shared().resetForTesting();
        dunedig::installPageTable();
        dunedig::SceneCatalogue::setPageFactory(dunedig::SCENE_MAP, &dunedig::MapPageLayer::createPage);
    }

    /// Sites of key 1..`found` completed and the pawn on the next one, as a player who got that far has them.
    void progressed(int found)
    {
        std::ofstream(harness->dataDir() / "found_file.xml") << packProgress(found);
        dunedig::storePawnPosition(found);
    }

    /// Runs the catalogue's page `type` (curtains off, so input is on at once).
    dunedig::VORLA_PageLayer* open(dunedig::SceneTypes type)
    {
        harness->run(dunedig::GameManager::getScene(type, false));
        harness->frames(1);
        return page();
    }

    dunedig::MapPageLayer* openMap() { return dynamic_cast<dunedig::MapPageLayer*>(open(dunedig::SCENE_MAP)); }

    /// The page of the running scene.
    dunedig::VORLA_PageLayer* page() const
    {
        engine::Scene* scene = harness->runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<dunedig::VORLA_PageLayer*>(child)) return found;
        }
        return nullptr;
    }

    /// Waits out a curtain change and returns the page then running.
    dunedig::VORLA_PageLayer* afterCurtains()
    {
        harness->step(2.2);
        return page();
    }

    /// A map object's middle in window pixels.
    static engine::Point2 onScreen(dunedig::MapPageLayer* map, engine::Node* object)
    {
        const engine::Rect2 box = object->getBoundingBox();
        return map->getMap()->convertToWorldSpace(box.origin + engine::Point2{box.size.width / 2, box.size.height / 2});
    }

    static dunedig::VORLA_TouchObject* trenchOfKey(dunedig::MapPageLayer* map, int key)
    {
        for (dunedig::VORLA_TouchObject* trench : map->getTrenches()) {
            if (trench->getTag() == key) return trench;
        }
        return nullptr;
    }

    /// Files played since the log was last cleared, in order.
    std::vector<std::string> played() const
    {
        std::vector<std::string> files;
        for (const engine::RecordedAudioCall& call : harness->audio().log()) {
            if (call.op != "play") continue;
            files.push_back(std::filesystem::path(call.path).filename().string());
        }
        return files;
    }

    /// The game goes before its renderer.
    void stop()
    {
        harness.reset();
        dunedig::SceneCatalogue::clear();
        engine::AutoreleasePool::instance().drain();
        device.reset();
    }

    testsupport::TestRenderer device;
    std::unique_ptr<testsupport::GameHarness> harness;
};

}  // namespace maptest
