// Headless runs on the virtual clock, through the test harness.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

TEST(Director, TimersAndSoundsFollowTheVirtualClockExactly)
{
    testsupport::GameHarness game;
    Scene* scene = Scene::create();
    game.run(scene);
    std::string tap = FileUtils::getInstance().fullPathForFilename("tap2_fase1.mp3");
    ASSERT_FALSE(tap.empty()) << "the asset pack has no tap2_fase1.mp3";
    double length = AudioEngine::instance().getDuration(tap);
    ASSERT_GT(length, 0.0);

    int finished = 0;
    scene->scheduleOnce([&](float) {
        int id = AudioEngine::instance().play2d(tap);
        AudioEngine::instance().setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    }, 0.35f, "sound");

    // The harness advances 1/60 s a frame: 20 frames end short of the 0.35 s timer, and 21 / 60 =
    // 0.35 reaches it exactly.
    game.frames(20);  // 0.333 s
    EXPECT_TRUE(game.audio().log().empty());
    game.frames(1);  // 0.35 s
    ASSERT_EQ(game.audio().log().size(), 1u);
    EXPECT_EQ(game.audio().log()[0].op, "play");
    EXPECT_NEAR(game.audio().log()[0].time, 0.35, 1e-6);

    // The frame on which the sound ends, rounded up: 0.51 s gives 30.6 and so 31 frames. Taking
    // off 1e-6 keeps a product such as 30.0000001, a rounding error above a whole frame, from
    // becoming 31.
    int framesToEnd = static_cast<int>(std::ceil(length * 60 - 1e-6));
    game.frames(framesToEnd - 1);
    EXPECT_EQ(finished, 0);
    game.frames(1);
    EXPECT_EQ(finished, 1);
}

TEST(Director, PauseHoldsTimersAndTheSwitchHoldsInput)
{
    testsupport::GameHarness game;
    Scene* scene = Scene::create();
    game.run(scene);
    int ticks = 0, touches = 0;
    // An interval of 0 ticks once a frame, which makes the tick count a frame count.
    scene->schedule([&](float) { ++ticks; }, 0.f, "tick");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { ++touches; return true; };
    game.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    game.director().pause();
    game.frames(10);
    EXPECT_EQ(ticks, 0);
    game.director().resume();
    game.frames(10);
    // Ten and not twenty: frames spent paused are not made up for after resume.
    EXPECT_EQ(ticks, 10);

    game.director().getEventDispatcher()->setEnabled(false);
    game.tap({100, 100});
    EXPECT_EQ(touches, 0);
    game.director().getEventDispatcher()->setEnabled(true);
    game.tap({100, 100});
    // The count is 1 and not 2, so the tap made while the dispatcher was off was dropped, not kept
    // for later.
    EXPECT_EQ(touches, 1);
}

// Nodes reach the services through the scene context only: the director's while it lives,
// none before or after, when a node does nothing outside itself and nothing breaks.
TEST(Director, ItsServicesAreTheSceneContextOnlyWhileItLives)
{
    // An earlier test may have left a director behind; the first half needs a process without one.
    Director::destroyInstance();
    ASSERT_EQ(SceneContext::current(), nullptr);
    {
        RefPtr<Node> node = Node::create();
        int ticks = 0;
        node->schedule([&](float) { ++ticks; }, 0.f, "tick");
        Action* move = MoveBy::create(1.f, {10.f, 0.f});
        // The action still comes back, so a caller can go on using the result, but with no action
        // manager it is neither run nor counted.
        EXPECT_EQ(node->runAction(move), move);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(node->isScheduled("tick"));
        EXPECT_EQ(Sprite::create("main_info.png"), nullptr);
        EXPECT_EQ(Scene::create()->getContentSize(), Size2{});
        node->cleanup();
        // Empties the pool while there is still no director, so that autoreleased objects from
        // above are let go in that state too; the RefPtr keeps the node itself until the block
        // ends.
        AutoreleasePool::instance().drain();
        EXPECT_EQ(ticks, 0);
    }

    Director* director = Director::getInstance();
    // Has to come before the scene below is created, because a scene takes its content size from
    // the window at creation.
    director->setWinSize({640.f, 480.f});
    SceneContext* context = SceneContext::current();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->scheduler, director->getScheduler());
    EXPECT_EQ(context->actions, director->getActionManager());
    EXPECT_EQ(context->listeners, director->getEventDispatcher());
    EXPECT_EQ(context->textureCache, director->getTextureCache());
    EXPECT_EQ(Scene::create()->getContentSize(), (Size2{640.f, 480.f}));

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(node), 1u);
    // Half of the 1 s move by 10 gives x = 5. The step counts in full although it is the first
    // after the action was started.
    director->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);

    // The director goes down with a scene still running and an action half done.
    Director::destroyInstance();
    EXPECT_EQ(SceneContext::current(), nullptr);
    EXPECT_FALSE(Director::hasInstance());
}

}  // namespace
