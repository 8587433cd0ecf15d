// Leaving the main menu frees every layer and touch object it made, also those of
// a quit box opened and answered on the way.
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "framework/layers/VORLA_Layer.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "tests/pages/menu/MenuFixture.h"
#include "tests/support/LiveCounts.h"

namespace {

using testsupport::liveLayers;
using testsupport::liveTouchObjects;

using namespace engine;
using dunedig::GameSelectorPageLayer;
using dunedig::SceneCatalogue;

TEST_F(MenuFixture, LeavingTheMenuFreesItsLayersAndTouchObjects)
{
    // What stays alive after the menu is the map alone, as much of it as on its first visit.
    game().run(SceneCatalogue::getScene(dunedig::SCENE_MAP, false));
    game().frames(2);
    const int layersWithMap = liveLayers();
    const int objectsWithMap = liveTouchObjects();

    game().key(KeyCode::KEY_BACK);  // the map's way back is the main menu
    game().step(2.2);
    GameSelectorPageLayer* page = menu();
    ASSERT_NE(page, nullptr);
    game().key(KeyCode::KEY_BACK);
    game().step(1.2);
    ASSERT_NE(page->getExitBox(), nullptr);
    game().key(KeyCode::KEY_BACK);  // "no"
    game().step(0.5);
    ASSERT_EQ(page->getExitBox(), nullptr);
    tapNode(page->getObelisk());
    game().step(0.6 + 1.01 + 0.1);
    ASSERT_NE(runningPage(), nullptr);
    ASSERT_NE(runningPage()->getPageClassName(), "GameSelectorPageLayer");
    game().frames(2);

    EXPECT_EQ(liveLayers(), layersWithMap);
    EXPECT_EQ(liveTouchObjects(), objectsWithMap);
}

}  // namespace
