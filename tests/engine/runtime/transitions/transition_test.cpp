/*
 * Runs scene changes on the virtual clock and checks the order in which the old and new scenes are
 * told to leave and enter. Scenes that log their lifecycle calls write into one list per case, and
 * the tests compare that list after a chosen number of 1/60 s frames. Touch input must be off
 * while a transition runs and back on afterwards. A count of live nodes taken around each harness
 * shows whether scenes and transitions were released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/transitions/Transitions.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

// The base method runs before the entry is written, so a logged name means that the base step is
// complete. The log is borrowed and must outlive the scene; the tests declare it outside the block
// that holds the harness. It is null until make sets it, so scenes are to be created through make.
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
        // Taken before the harness exists and compared after it is gone, so a scene or transition
        // node kept alive by a leftover reference shows up.
        long nodesBefore = Node::liveNodeCount();
        {
            testsupport::GameHarness game;
            game.run(LoggingScene::make(&log, "old"));
            LoggingScene* next = LoggingScene::make(&log, "new");
            // Drops what the old scene logged on its way in, leaving the change alone.
            log.clear();
            game.director().replaceScene(make(0.5f, next));
            game.frames(1);
            // One frame in, both scenes are live: the old one has been told that it is leaving but
            // has not exited, and the new one has entered without being told that the transition
            // is over.
            EXPECT_EQ(log, (std::vector<std::string>{"old.leaving", "new.enter"}));
            EXPECT_FALSE(game.director().getEventDispatcher()->isEnabled());

            game.frames(29);  // 0.5 s: the last frame ends the transition's actions
            game.frames(1);   // the director swaps the scene at the end of a frame
            EXPECT_EQ(log, (std::vector<std::string>{"old.leaving", "new.enter", "old.exit", "new.entered"}));
            EXPECT_EQ(game.runningScene(), next);
            EXPECT_TRUE(game.director().getEventDispatcher()->isEnabled());
            // Kinds that slide, turn or scale the scenes must leave the new one in its plain
            // state, or it would stay displaced after the swap.
            EXPECT_EQ(next->getPosition(), Point2(0, 0));
            EXPECT_EQ(next->getScale(), 1.f);
            EXPECT_TRUE(next->isVisible());
        }
        EXPECT_EQ(Node::liveNodeCount(), nodesBefore);
    }
}

TEST(Transition, AnotherSceneAskedForMidwayCutsTheTransitionShort)
{
    // A page may ask for a scene while a transition to it is still running (a timer of the
    // incoming page, a second change of mind): the last request must win, with every scene
    // that showed leaving properly and input coming back.
    using Make = std::function<Scene*(Scene*)>;
    // The first entry hands the scene over as it is and the second wraps it, so both cases share
    // the replaceScene call below.
    const std::vector<std::pair<std::string, Make>> requests = {
        {"plain scene", [](Scene* s) { return s; }},
        {"another transition", [](Scene* s) { return TransitionFade::create(0.5f, s); }},
    };
    for (const auto& [kind, request] : requests) {
        SCOPED_TRACE(kind);
        std::vector<std::string> log;
        long nodesBefore = Node::liveNodeCount();
        {
            testsupport::GameHarness game;
            game.run(LoggingScene::make(&log, "old"));
            LoggingScene* mid = LoggingScene::make(&log, "mid");
            game.director().replaceScene(TransitionSlideIn::create(0.5f, mid, TransitionSlideIn::From::Right));
            // 10 of the slide's 30 frames, a third of the way in.
            game.frames(10);
            LoggingScene* last = LoggingScene::make(&log, "last");
            // The slide has been running with mid in it, so from here on the log shows how old and
            // mid leave and how last arrives.
            log.clear();
            game.director().replaceScene(request(last));
            // 1.5 s, well beyond the 0.5 s of a second transition and the swap that follows it.
            game.frames(90);
            EXPECT_EQ(game.runningScene(), last);
            EXPECT_TRUE(last->isRunning());
            EXPECT_TRUE(game.director().getEventDispatcher()->isEnabled());
            // Exact counts catch a scene that is skipped as well as one told twice, a risk here
            // because the slide and the new request both deal with old and mid.
            EXPECT_EQ(std::count(log.begin(), log.end(), "old.exit"), 1);
            EXPECT_EQ(std::count(log.begin(), log.end(), "mid.exit"), 1);
            EXPECT_EQ(std::count(log.begin(), log.end(), "last.enter"), 1);
            EXPECT_EQ(std::count(log.begin(), log.end(), "last.entered"), 1);
        }
        EXPECT_EQ(Node::liveNodeCount(), nodesBefore);
    }
}

}  // namespace
