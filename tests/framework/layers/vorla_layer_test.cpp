// The layer base on a headless engine: its one touch listener, the back-key switch,
// the counters, and what destruction leaves behind.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/layers/VORLA_Layer.h"
#include "tests/support/GameHarness.h"

namespace {

using dunedig::VORLA_Layer;

class CountingLayer : public VORLA_Layer {
public:
    static CountingLayer* create() { return engine::createAutoreleased<CountingLayer>(); }
    int began = 0, multiBegan = 0, keysReleased = 0;

protected:
    bool onTouchBegan(engine::Touch*, engine::Event*) override
    {
        ++began;
        return true;
    }
    void onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) override { ++multiBegan; }
    void onKeyReleased(engine::KeyCode, engine::Event*) override { ++keysReleased; }
};

class LayerTest : public ::testing::Test {
protected:
    CountingLayer* onStage()
    {
        engine::Scene* scene = engine::Scene::create();
        CountingLayer* layer = CountingLayer::create();
        scene->addChild(layer);
        game.run(scene);
        game.frames(1);
        return layer;
    }
    testsupport::GameHarness game;
};

TEST_F(LayerTest, ConstructionTakesTheWindowAndCountsInitialisationSwallowsAndHearsTheBackKey)
{
    const int added = VORLA_Layer::addedLayer;
    CountingLayer* layer = onStage();
    EXPECT_EQ(VORLA_Layer::addedLayer, added + 1);
    EXPECT_EQ(layer->getSerialNumber(), added + 1);
    EXPECT_EQ(layer->getScreenSize(), engine::Size2(1024.f, 768.f));
    EXPECT_EQ(layer->getscreenMiddle(), engine::Point2(512.f, 384.f));
    EXPECT_FALSE(layer->getClippingEnable());
    EXPECT_EQ(layer->getClippingArea(), engine::Rect2());
    EXPECT_TRUE(layer->getnotPassThrough());
    EXPECT_EQ(layer->getTouchListener(), nullptr);

    // Enabling the back key again registers no second listener: one release, one call.
    layer->setKeyBackButtonEnabled(true);
    game.key(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->keysReleased, 1);
    layer->setKeyBackButtonEnabled(false);
    game.key(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->keysReleased, 1);
    layer->setKeyBackButtonEnabled(true);
    game.key(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->keysReleased, 2);
}

TEST_F(LayerTest, TheFirstTouchChoiceWinsForTheLayersWholeLife)
{
    CountingLayer* layer = onStage();
    layer->enableSingleTouch(dunedig::kDispatchSceneGraph);
    engine::EventListener* single = layer->getTouchListener();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getType(), engine::EventListener::Type::TouchOneByOne);
    EXPECT_TRUE(static_cast<engine::EventListenerTouchOneByOne*>(single)->isSwallowTouches());
    EXPECT_EQ(single->getSceneGraphNode(), layer);

    layer->enableMultiTouches(dunedig::kDispatchSceneGraph);
    layer->enableSingleTouch(dunedig::kDispatchFixedPriority);
    EXPECT_EQ(layer->getTouchListener(), single);

    game.tap({100.f, 100.f});
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->multiBegan, 0);
}

TEST_F(LayerTest, ModesChooseTheDispatchPriorityAndPassThroughTheSwallowing)
{
    struct Case {
        bool multi;
        int mode;
        bool passThrough;
    };
    for (const Case& c : {Case{false, 0, false}, Case{false, 7, false}, Case{true, 0, false}, Case{true, 1, true}}) {
        CountingLayer* layer = CountingLayer::create();
        layer->setnotPassThrough(!c.passThrough);
        if (c.multi) {
            layer->enableMultiTouches(c.mode);
        } else {
            layer->enableSingleTouch(c.mode);
        }
        engine::EventListener* listener = layer->getTouchListener();
        ASSERT_NE(listener, nullptr);
        EXPECT_EQ(listener->getType(), c.multi ? engine::EventListener::Type::TouchAllAtOnce
                                               : engine::EventListener::Type::TouchOneByOne);
        EXPECT_EQ(listener->getFixedPriority(), c.mode == 0 ? 0 : -1) << "mode " << c.mode;
        EXPECT_EQ(listener->getSceneGraphNode(), c.mode == 0 ? layer : nullptr);
        if (!c.multi) {
            EXPECT_EQ(static_cast<engine::EventListenerTouchOneByOne*>(listener)->isSwallowTouches(), !c.passThrough);
        }
    }
}

TEST_F(LayerTest, DestructionTakesItsFixedListenerAlongAndCountsEvenWithoutInput)
{
    const int removed = VORLA_Layer::removedLayer;
    {
        engine::RefPtr<CountingLayer> quiet(CountingLayer::create());
        engine::AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(VORLA_Layer::removedLayer, removed + 1);

    // A fixed-priority listener hears touches whether or not its node is on stage; after
    // the layer dies a touch must reach nobody (the sanitizers watch the freed layer).
    engine::RefPtr<engine::EventListener> listener;
    {
        engine::RefPtr<CountingLayer> layer(CountingLayer::create());
        layer->enableSingleTouch(dunedig::kDispatchFixedPriority);
        listener = layer->getTouchListener();
        engine::AutoreleasePool::instance().drain();
        EXPECT_TRUE(listener->isRegistered());
    }
    EXPECT_FALSE(listener->isRegistered());
    game.tap({10.f, 10.f});
    EXPECT_EQ(VORLA_Layer::removedLayer, removed + 2);
}

TEST_F(LayerTest, ALayerLeftBehindByItsSceneForgetsItsKeyListenerSafely)
{
    // The scene's cleanup unregisters the layer's scene-graph listeners; turning the key
    // off afterwards and destroying the layer must not touch a dead listener.
    engine::RefPtr<CountingLayer> layer(onStage());
    game.director().replaceScene(engine::Scene::create());
    game.frames(2);
    layer->setKeyBackButtonEnabled(false);
    layer->setKeyBackButtonEnabled(true);
    game.key(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->keysReleased, 0);  // not running: its listener hears nothing
}

}  // namespace
