// Leaving an entrance page frees every layer, touch object and node it made: blocks
// broken and standing, bursts, pebbles, the hint, a pause panel opened and closed, the
// physics node with its bricks; and its sprite sheet leaves the frame cache.

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/widgets/PausePanel.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "framework/widgets/VORLA_PauseBox.h"
#include "tests/pages/entrance/EntranceFixture.h"
#include "tests/support/LiveCounts.h"

namespace {

using namespace engine;
using dunedig::FindEntrance;
using entrancetest::EntranceFixture;
using testsupport::liveLayers;
using testsupport::liveTouchObjects;

class EntranceLifetimeTest : public EntranceFixture {};

TEST_F(EntranceLifetimeTest, LeavingForTheDigPageLeavesNothingBehind)
{
    for (dunedig::SceneTypes type :
         {dunedig::SCENE_MONTAGNA, dunedig::SCENE_TERRENO, dunedig::SCENE_PIRAMIDE, dunedig::SCENE_SFINGE}) {
        // What stays alive after an entrance page is the dig page alone (with
        // the curtains it opened).
        game().run(dunedig::GameManager::getScene(dunedig::SCENE_DIG, true));
        game().step(1.2);
        const int layers = liveLayers();
        const int objects = liveTouchObjects();
        const long nodes = Node::liveNodeCount();

        FindEntrance* page = open(type, 1, true);
        ASSERT_NE(page, nullptr);
        const std::string atlas = page->getAtlasBlocchi();
        EXPECT_TRUE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(atlas));
        // Play a little: a block broken with its pebbles and debris, a hint, the pause panel.
        dunedig::BloccoPietraObj* block = page->getBlocks().back();
        const Point2 at = clearPointOf(page, block);
        for (int i = 0; i < 9 && !block->isBroken(); ++i) tapAndWait(at);
        EXPECT_TRUE(block->isBroken());
        game().step(3.0);
        game().key(KeyCode::KEY_BACK);
        game().step(1.2);
        auto* pause = dynamic_cast<dunedig::VORLA_PauseBox*>(page->getChildByTag(dunedig::kPausePanelTag));
        ASSERT_NE(pause, nullptr);
        game().tap(middleOf(*pause->getPlayButton()));
        game().step(0.5);
        ASSERT_EQ(page->getChildByTag(dunedig::kPausePanelTag), nullptr);

        tapAndWait(middleOf(*page->getForwardButton()), 0.5);
        game().tap(middleOf(*page->getForwardButton()));
        game().step(2.2);
        ASSERT_NE(runningPage(), nullptr);
        ASSERT_EQ(runningPage()->getPageClassName(), "DigPageLayer") << atlas;
        game().step(1.0);  // the last pebbles and bursts of the old page are long gone

        EXPECT_EQ(liveLayers(), layers) << atlas;
        EXPECT_EQ(liveTouchObjects(), objects) << atlas;
        EXPECT_EQ(Node::liveNodeCount(), nodes) << atlas;
        EXPECT_FALSE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(atlas));
    }
}

}  // namespace
