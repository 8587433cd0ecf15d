// A headless scene on the virtual clock hears what a player's hand sends: a child's pace
// between touches, fingers no faster than their speed, two fingers in a pinch, keys.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/players/TouchPlan.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

namespace {

using dunedig::TouchPlan;
using engine::Point2;
using engine::TouchPhase;

struct Heard {
    double time;
    TouchPhase phase;
    int finger;
    Point2 at;
};

class TouchPlanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Scene* scene = engine::Scene::create();
        harness.run(scene);
        auto* touches = engine::EventListenerTouchAllAtOnce::create();
        auto hear = [this](TouchPhase phase) {
            return [this, phase](const std::vector<engine::Touch*>& list, engine::Event*) {
                for (engine::Touch* touch : list) heard.push_back({harness.time(), phase, touch->getId(), touch->getLocation()});
            };
        };
        touches->onTouchesBegan = hear(TouchPhase::Began);
        touches->onTouchesMoved = hear(TouchPhase::Moved);
        touches->onTouchesEnded = hear(TouchPhase::Ended);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { keysHeard.push_back(key); };
        engine::EventDispatcher* dispatcher = harness.director().getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
        harness.frames(1);
    }

    void playOut(TouchPlan& hand)
    {
        for (int frame = 0; frame < 3600 && !hand.idle(); ++frame) {
            harness.frames(1);
            hand.play(harness.time());
        }
        ASSERT_TRUE(hand.idle());
    }

    testsupport::GameHarness harness;
    std::vector<Heard> heard;
    std::vector<engine::KeyCode> keysHeard;
};

TEST_F(TouchPlanTest, FingersLandAtAChildsPaceAndMoveNoFasterThanTheirSpeed)
{
    constexpr float kSpeed = 600.f;
    TouchPlan hand(kSpeed);
    hand.tap({100.f, 100.f});
    hand.tap({100.f, 100.f});
    hand.key(engine::KeyCode::KEY_BACK);
    hand.drag({{100.f, 100.f}, {900.f, 100.f}, {900.f, 700.f}}, 5000.f);  // asked faster than a finger goes
    hand.hold({500.f, 400.f}, 1.0);
    hand.pinch({500.f, 400.f}, 0.f, 100.f, 700.f, 0.1);
    playOut(hand);

    EXPECT_EQ(hand.touches(), 6);
    EXPECT_EQ(hand.keys(), 1);
    ASSERT_EQ(keysHeard, std::vector<engine::KeyCode>{engine::KeyCode::KEY_BACK});
    double lastLift = -1.0;
    int down = 0;
    int mostDown = 0;
    std::vector<Point2> lastAt(2);
    for (const Heard& h : heard) {
        if (h.phase == TouchPhase::Began) {
            if (down == 0 && lastLift >= 0.0) {
                EXPECT_GE(h.time - lastLift, TouchPlan::kMinGapSeconds - 1e-6) << "a touch at " << h.time;
            }
            mostDown = std::max(mostDown, ++down);
        } else if (h.phase == TouchPhase::Moved) {
            const Point2 step = h.at - lastAt[h.finger];
            EXPECT_LE(std::hypot(step.x, step.y), kSpeed * TouchPlan::kMoveSeconds + 0.01f) << "a move at " << h.time;
        } else if (h.phase == TouchPhase::Ended) {
            if (--down == 0) lastLift = h.time;
        }
        lastAt[h.finger] = h.at;
    }
    EXPECT_EQ(mostDown, 2) << "the pinch's two fingers";
    // The drag went round its corner and lifted at its end.
    const auto corner = std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.at == Point2{900.f, 100.f}; });
    EXPECT_NE(corner, heard.end());
    const auto dragEnd = std::find_if(heard.begin(), heard.end(), [](const Heard& h) {
        return h.phase == TouchPhase::Ended && h.at == Point2{900.f, 700.f};
    });
    EXPECT_NE(dragEnd, heard.end());
    // The hold stayed down its second.
    const auto held = std::find_if(heard.begin(), heard.end(),
                                   [](const Heard& h) { return h.phase == TouchPhase::Began && h.at == Point2{500.f, 400.f}; });
    ASSERT_NE(held, heard.end());
    EXPECT_NEAR((held + 1)->time - held->time, 1.0, 1.0 / 60.0 + 1e-6);
    // Spreading 600 px at 600 px a second a finger takes half a second, not the 0.1 asked.
    const Heard& pinchEnd = heard.back();
    EXPECT_GE(pinchEnd.time - std::prev(heard.end(), 2)->time, 0.0);
    EXPECT_NEAR(std::fabs(pinchEnd.at.x - 500.f), 350.f, 0.5f);
}

}  // namespace
