#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/transitions/Transitions.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

struct LoggingScene : Scene {
    std::vector<std::string>* log = nullptr;
    std::string name;
    static LoggingScene* make(std::vector<std::string>* log, std::string name)
    {
        auto* scene = createAutoreleased<LoggingScene>();
        scene->log = log;
        scene->name = std::move(name);
        return scene;
    }
    void onEnter() override { Scene::onEnter(); log->push_back(name + ".enter"); }
    void onEnterTransitionDidFinish() override { Scene::onEnterTransitionDidFinish(); log->push_back(name + ".entered"); }
    void onExitTransitionDidStart() override { Scene::onExitTransitionDidStart(); log->push_back(name + ".leaving"); }
    void onExit() override { Scene::onExit(); log->push_back(name + ".exit"); }
};

TEST(Transition, EveryKindBringsTheNewSceneAtItsEndWithInputOffMeanwhile)
{
    using Make = std::function<Scene*(float, Scene*)>;
    const std::vector<std::pair<std::string, Make>> kinds = {
        {"fade", [](float t, Scene* s) { return TransitionFade::create(t, s); }},
        {"flip-left", [](float t, Scene* s) { return TransitionFlipAngular::create(t, s, TransitionFlipAngular::Orientation::LeftOver); }},
        {"flip-right", [](float t, Scene* s) { return TransitionFlipAngular::create(t, s, TransitionFlipAngular::Orientation::RightOver); }},
        {"roto-zoom", [](float t, Scene* s) { return TransitionRotoZoom::create(t, s); }},
        {"slide-left", [](float t, Scene* s) { return TransitionSlideIn::create(t, s, TransitionSlideIn::From::Left); }},
        {"slide-right", [](float t, Scene* s) { return TransitionSlideIn::create(t, s, TransitionSlideIn::From::Right); }},
        {"slide-bottom", [](float t, Scene* s) { return TransitionSlideIn::create(t, s, TransitionSlideIn::From::Bottom); }},
        {"slide-top", [](float t, Scene* s) { return TransitionSlideIn::create(t, s, TransitionSlideIn::From::Top); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        std::vector<std::string> log;
        long nodesBefore = Node::liveNodeCount();
        {
            testsupport::GameHarness game;
            game.run(LoggingScene::make(&log, "old"));
            LoggingScene* next = LoggingScene::make(&log, "new");
            log.clear();
            game.director().replaceScene(make(0.5f, next));
            game.frames(1);
            EXPECT_EQ(log, (std::vector<std::string>{"old.leaving", "new.enter"}));
            EXPECT_FALSE(game.director().getEventDispatcher()->isEnabled());

            game.frames(29);  // 0.5 s: the last frame ends the transition's actions
            game.frames(1);   // the director swaps the scene at the end of a frame
            EXPECT_EQ(log, (std::vector<std::string>{"old.leaving", "new.enter", "old.exit", "new.entered"}));
            EXPECT_EQ(game.runningScene(), next);
            EXPECT_TRUE(game.director().getEventDispatcher()->isEnabled());
            EXPECT_EQ(next->getPosition(), Point2(0, 0));
            EXPECT_EQ(next->getScale(), 1.f);
            EXPECT_TRUE(next->isVisible());
        }
        EXPECT_EQ(Node::liveNodeCount(), nodesBefore);
    }
}

}  // namespace
