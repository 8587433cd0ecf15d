// Leaving the map frees every layer and touch object it made: trenches, pictures,
// the pawn and the back button, also after drags, a pinch and the pawn's animation.
#include <gtest/gtest.h>

#include "framework/layers/VORLA_Layer.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "tests/pages/map/MapFixture.h"
#include "tests/support/LiveCounts.h"

namespace {

using testsupport::liveLayers;
using testsupport::liveTouchObjects;

using namespace engine;
using dunedig::MapPageLayer;

class MapLifetimeTest : public maptest::MapTest {};

TEST_F(MapLifetimeTest, LeavingTheMapForASiteFreesItsLayersAndTouchObjects)
{
    // What stays alive after the map is the first site's entrance alone, as much of it as on
    // a first visit.
    dunedig::GameManager::sharedInstance().setKey(1);
    ASSERT_NE(open(dunedig::SCENE_PIRAMIDE), nullptr);
    harness->frames(2);
    const int layersWithEntrance = liveLayers();
    const int objectsWithEntrance = liveTouchObjects();

    page()->pauseBtnBackClick(page());  // a site page's way back to the map
    auto* map = dynamic_cast<MapPageLayer*>(afterCurtains());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getPawn(), nullptr);
    harness->step(8.5);  // the entry animation, the inertia and one turn of the pawn
    harness->drag({500.f, 400.f}, {300.f, 300.f}, 0.2);
    harness->step(0.5);
    harness->touchDown(0, {400.f, 400.f});
    harness->touchDown(1, {600.f, 400.f});
    harness->frames(1);
    harness->touchMove(1, {650.f, 420.f});
    harness->frames(1);
    harness->touchUp(1);
    harness->touchUp(0);
    harness->step(1.0);

    harness->tap(onScreen(map, trenchOfKey(map, 1)));
    ASSERT_NE(afterCurtains(), nullptr);
    ASSERT_EQ(page()->getPageClassName(), "PiramidePageLayer");
    harness->frames(2);

    EXPECT_EQ(liveLayers(), layersWithEntrance);
    EXPECT_EQ(liveTouchObjects(), objectsWithEntrance);
}

}  // namespace
