// Leaving the main menu after a visit of the parents' area frees the gates, the
// parents' page, its reset box and every touch object they made.
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "framework/layers/VORLA_Layer.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "pages/parents/VORLA_CheckBox.h"
#include "tests/pages/parents/ParentsFixture.h"
#include "tests/support/LiveCounts.h"

namespace {

using testsupport::liveLayers;
using testsupport::liveTouchObjects;

using namespace engine;
using dunedig::SceneCatalogue;

TEST_F(ParentsFixture, LeavingTheMenuFreesTheGatesAndTheParentsPage)
{
    // What stays alive after the menu is the map alone, as much of it as on its first visit.
    game().run(SceneCatalogue::getScene(dunedig::SCENE_MAP, false));
    game().frames(2);
    const int layersWithMap = liveLayers();
    const int objectsWithMap = liveTouchObjects();

    game().key(KeyCode::KEY_BACK);  // the map's way back is the main menu
    game().step(2.2);
    ASSERT_NE(menu(), nullptr);

    // A gate that three wrong answers close.
    tapNode(menu()->getParentsButton());
    game().step(kSlideIn);
    ASSERT_NE(gate(), nullptr);
    for (int i = 0; i < 3; ++i) {
        tapNumber(wrongNumber());
        game().step(kShake + 0.05);
    }
    game().step(kSlideOut);
    ASSERT_EQ(gate(), nullptr);

    // A gate passed, the parents' page with a switch tapped and a reset box refused.
    tapNode(menu()->getParentsButton());
    game().step(kSlideIn);
    ASSERT_NE(gate(), nullptr);
    tapNumber(gate()->getAnswer());
    game().step(kSlideIn);
    dunedig::VORLA_InfoLayer* page = parentsPage();
    ASSERT_NE(page, nullptr);
    tapNode(page->getSoundSwitch());
    tapNode(page->getResetButton());
    game().step(kSlideIn);
    ASSERT_NE(page->getResetBox(), nullptr);
    tapNode(page->getResetBox()->getNoButton());
    game().step(kSlideOut);
    tapNode(page->getCloseButton());
    game().step(kSlideOut);
    ASSERT_EQ(parentsPage(), nullptr);

    tapNode(menu()->getObelisk());
    game().step(0.6 + 1.01 + 0.1);
    ASSERT_NE(runningPage(), nullptr);
    ASSERT_NE(runningPage()->getPageClassName(), "GameSelectorPageLayer");
    game().frames(2);

    EXPECT_EQ(liveLayers(), layersWithMap);
    EXPECT_EQ(liveTouchObjects(), objectsWithMap);
}

}  // namespace
