// Headless runs on the virtual clock, through the test harness.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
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

    game.frames(20);  // 0.333 s
    EXPECT_TRUE(game.audio().log().empty());
    game.frames(1);  // 0.35 s
    ASSERT_EQ(game.audio().log().size(), 1u);
    EXPECT_EQ(game.audio().log()[0].op, "play");
    EXPECT_NEAR(game.audio().log()[0].time, 0.35, 1e-6);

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
    scene->schedule([&](float) { ++ticks; }, 0.f, "tick");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { ++touches; return true; };
    game.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    game.director().pause();
    game.frames(10);
    EXPECT_EQ(ticks, 0);
    game.director().resume();
    game.frames(10);
    EXPECT_EQ(ticks, 10);

    game.director().getEventDispatcher()->setEnabled(false);
    game.tap({100, 100});
    EXPECT_EQ(touches, 0);
    game.director().getEventDispatcher()->setEnabled(true);
    game.tap({100, 100});
    EXPECT_EQ(touches, 1);
}

}  // namespace
