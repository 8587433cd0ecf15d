#pragma once
// For tests that play a site through the built program: a data folder in which the sites
// before it are complete, and where the program's map, settled on the pawn, shows the
// trench to tap, found by opening the same map in the test's own game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/PawnPosition.h"
#include "pages/map/MapPageLayer.h"
#include "tests/pages/map/MapFixture.h"
#include "tests/support/GameHarness.h"

namespace maptest {

/// Sites 1..`completed` complete and the pawn on the next one, in the data folder `data` as
/// the game stores them; a fresh folder for 0.
inline void storeCompletedSites(const std::filesystem::path& data, int completed)
{
    std::filesystem::create_directories(data);
    if (completed == 0) return;
    std::ofstream(data / "found_file.xml") << packProgress(completed);
    engine::UserDefault store(data.string());
    store.setIntegerForKey(dunedig::kPawnPositionKey, completed);
    ASSERT_TRUE(store.flush());
}

/// Where the map shows the trench of site `key` (window pixels) once it has glided to the
/// pawn, with the progress of `game`'s data folder: the map is opened in `game`, as the
/// program's map opens from the main menu. The origin when no trench has that key.
inline engine::Point2 settledTrench(testsupport::GameHarness& game, int key)
{
    game.run(dunedig::GameManager::getScene(dunedig::SCENE_MAP, false));
    game.step(6.0);
    engine::Scene* scene = game.runningScene();
    if (!scene) return {};
    dunedig::MapPageLayer* map = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (!map) map = dynamic_cast<dunedig::MapPageLayer*>(child);
    }
    if (!map) return {};
    for (dunedig::VORLA_TouchObject* trench : map->getTrenches()) {
        if (trench->getTag() != key) continue;
        const engine::Rect2 box = trench->getBoundingBox();
        return map->getMap()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }
    return {};
}

}  // namespace maptest
