// A headless scene on the null renderer: each live-object counter follows what it counts,
// and all of them come back to where they were once the objects are gone.
#include <gtest/gtest.h>

#include "engine/actions/IntervalActions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/VORLA_Layer.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "tests/framework/layers/PageFixture.h"
#include "tests/support/LiveCounts.h"

namespace {

using dunedig::LiveObjects;

class LiveObjectsTest : public PageFixture {};

TEST_F(LiveObjectsTest, EachCounterFollowsWhatItCountsAndAllComeBack)
{
    engine::Scene* scene = engine::Scene::create();
    game().run(scene);
    game().frames(1);
    const LiveObjects before = testsupport::liveObjects();

    auto* layer = engine::createAutoreleased<dunedig::VORLA_Layer>();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    dunedig::VORLA_TouchObject* button = dunedig::VORLA_TouchObject::create("btn_back.png");
    ASSERT_NE(button, nullptr);
    layer->addChild(button);
    button->runAction(engine::MoveBy::create(5.f, {10.f, 0.f}));
    layer->schedule([](float) {}, 1.f, "tick");
    const int sound = dunedig::VORLA_AudioEngine::sharedInstance()->playEffect("boing.mp3", true);
    game().frames(1);

    LiveObjects expected = before;
    expected.nodes += 2;
    expected.textures += 1;
    expected.touchObjects += 1;
    expected.layers += 1;
    expected.actions += 1;
    expected.timers += 1;
    expected.sounds += 1;
    EXPECT_EQ(testsupport::liveObjects(), expected);

    dunedig::VORLA_AudioEngine::sharedInstance()->stopEffect(sound);
    layer->removeFromParent();
    game().frames(1);
    game().director().getTextureCache()->removeUnusedTextures();
    EXPECT_EQ(testsupport::liveObjects(), before);
}

}  // namespace
