#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace {

using namespace engine;
using CompositeTest = actions_test::ActionTest;

// What the node looked like when a call ran, and in which frame.
struct CallRecord {
    int frame = -1;
    Point2 position;
};

TEST_F(CompositeTest, SequenceFinishesEachActionAtItsEndAndPassesTheRestOn)
{
    // 0.5 s + call + 0.5 s stepped by 0.35 s, flat and nested: the same frames either way.
    struct Case {
        std::string name;
        std::function<FiniteTimeAction*(CallFunc*)> build;
    };
    const std::vector<Case> cases = {
        {"flat", [](CallFunc* call) {
             return Sequence::create(MoveBy::create(0.5f, {100.f, 0.f}), call, MoveBy::create(0.5f, {0.f, 100.f}));
         }},
        {"nested", [](CallFunc* call) {
             return Sequence::create(Sequence::create(MoveBy::create(0.5f, {100.f, 0.f}), call),
                                     MoveBy::create(0.5f, {0.f, 100.f}));
         }},
        {"in a one-time repeat", [](CallFunc* call) {
             return Repeat::create(
                 Sequence::create(MoveBy::create(0.5f, {100.f, 0.f}), call, MoveBy::create(0.5f, {0.f, 100.f})), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0.f, 0.f);
        int currentFrame = 0;
        CallRecord record;
        RefPtr<FiniteTimeAction> sequence =
            c.build(CallFunc::create([&] { record = {currentFrame, node->getPosition()}; }));
        ASSERT_TRUE(sequence);
        EXPECT_FLOAT_EQ(sequence->getDuration(), 1.f);
        node->runAction(sequence.get());

        currentFrame = 1;
        frame(0.35f);
        EXPECT_NEAR(node->getPositionX(), 70.f, 1e-4f);
        EXPECT_EQ(record.frame, -1);

        currentFrame = 2;
        frame(0.35f);  // reaches 0.70: the first move ends, the call runs, 0.20 s go to the second move
        EXPECT_EQ(record.frame, 2);
        EXPECT_EQ(record.position, Point2(100.f, 0.f));
        EXPECT_NEAR(node->getPositionY(), 40.f, 1e-4f);

        currentFrame = 3;
        frame(0.35f);
        EXPECT_EQ(node->getPosition(), Point2(100.f, 100.f));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        if (auto* interval = dynamic_cast<ActionInterval*>(sequence.get())) {
            EXPECT_NEAR(interval->getOvershoot(), 0.05f, 1e-5f);
        }
    }
}

TEST_F(CompositeTest, InstantsAtTheStartRunInTheFirstStepInOrder)
{
    std::vector<std::string> log;
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("a"); }), Hide::create(),
                                     CallFunc::create([&] { log.push_back(node->isVisible() ? "b" : "b hidden"); }),
                                     DelayTime::create(1.f), CallFunc::create([&] { log.push_back("c"); })));
    frame(0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b hidden"}));
    frame(0.99f);
    EXPECT_EQ(log.size(), 2u);
    frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b hidden", "c"}));
}

TEST_F(CompositeTest, RepeatRestartsItsActionAtExactBoundaries)
{
    node->setPosition(0.f, 0.f);
    int calls = 0;
    Repeat* repeat = Repeat::create(
        Sequence::create(MoveBy::create(0.5f, {10.f, 0.f}), CallFunc::create([&] { ++calls; })), 3);
    ASSERT_NE(repeat, nullptr);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.5f);
    node->runAction(repeat);
    const float expectedX[] = {7.f, 14.f, 21.f, 28.f, 30.f};
    const int expectedCalls[] = {0, 1, 2, 2, 3};
    for (int i = 0; i < 5; ++i) {
        frame(0.35f);
        EXPECT_NEAR(node->getPositionX(), expectedX[i], 1e-4f) << "frame " << i + 1;
        EXPECT_EQ(calls, expectedCalls[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(node->getPositionX(), 30.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frame(1.f);
    EXPECT_EQ(calls, 3);
}

TEST_F(CompositeTest, RepeatOfAnInstantRunsItEveryTimeInOneStep)
{
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    frame(0.016f);
    EXPECT_EQ(calls, 4);
}

TEST_F(CompositeTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun)
{
    node->setPosition(0.f, 0.f);
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, {10.f, 0.f})));
    const float expectedX[] = {7.f, 14.f, 21.f, 28.f, 35.f};  // 20 points a second, never a lost remainder
    for (float x : expectedX) {
        frame(0.35f);
        EXPECT_NEAR(node->getPositionX(), x, 1e-4f);
    }
    frames(95, 0.35f);
    EXPECT_NEAR(node->getPositionX(), 700.f, 0.01f);
    frame(3.f);  // six runs in one step
    EXPECT_NEAR(node->getPositionX(), 760.f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeTest, SpawnLastsAsLongAsItsLongestAction)
{
    node->setPosition(0.f, 0.f);
    Spawn* spawn = Spawn::create(MoveBy::create(1.f, {100.f, 0.f}), RotateBy::create(0.5f, 90.f),
                                 ScaleTo::create(0.f, 2.f));
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
    node->runAction(spawn);
    frame(0.35f);
    EXPECT_EQ(node->getScale(), 2.f);
    EXPECT_NEAR(node->getRotation(), 63.f, 1e-4f);
    frame(0.35f);
    EXPECT_EQ(node->getRotation(), 90.f);
    EXPECT_NEAR(node->getPositionX(), 70.f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame(0.35f);
    EXPECT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, ReversedSpawnEndsItsShorterActionsTogether)
{
    node->setPosition(0.f, 0.f);
    RefPtr<Spawn> reversed = Spawn::create(MoveBy::create(1.f, {100.f, 0.f}), RotateBy::create(0.5f, 90.f))->reverse();
    ASSERT_TRUE(reversed);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 1.f);
    node->runAction(reversed.get());
    frame(0.5f);
    EXPECT_EQ(node->getRotation(), 0.f);  // the reversed rotation waits for the second half
    frame(0.5f);
    EXPECT_EQ(node->getRotation(), -90.f);
    EXPECT_EQ(node->getPositionX(), -100.f);
}

TEST_F(CompositeTest, CallbackThatStopsItsOwnSequenceEndsItThere)
{
    node->setPosition(0.f, 0.f);
    node->runAction(Sequence::create(MoveBy::create(0.5f, {10.f, 0.f}), CallFuncN::create([](Node* n) {
                                         n->stopAllActions();
                                         n->runAction(MoveBy::create(1.f, {0.f, 10.f}));
                                     }),
                                     MoveBy::create(0.5f, {100.f, 0.f})));
    frame(0.6f);
    EXPECT_EQ(node->getPosition(), Point2(10.f, 0.f));  // nothing after the call ran
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame(0.5f);  // the new move starts with the next frame
    EXPECT_NEAR(node->getPositionY(), 5.f, 1e-4f);
    EXPECT_EQ(node->getPositionX(), 10.f);
}

TEST_F(CompositeTest, SpeedScalesTheTimeOfItsAction)
{
    node->setPosition(0.f, 0.f);
    Speed* speed = Speed::create(MoveBy::create(1.f, {100.f, 0.f}), 2.f);
    node->runAction(speed);
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-4f);
    speed->setSpeed(0.5f);
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 75.f, 1e-4f);
}

TEST_F(CompositeTest, EasedSequenceRunsEachCallOnceThoughTheCurveTurnsBack)
{
    // Elastic out passes the end early and swings back: the sequence moves forward only.
    node->setPosition(0.f, 0.f);
    int calls = 0;
    node->runAction(EaseElasticOut::create(
        Sequence::create(MoveBy::create(0.5f, {100.f, 0.f}), CallFunc::create([&] { ++calls; }),
                         MoveBy::create(0.5f, {0.f, 100.f}), CallFunc::create([&] { ++calls; })),
        0.3f));
    frames(10, 0.11f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getPosition(), Point2(100.f, 100.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, CompositesRejectMissingOrEndlessParts)
{
    MoveBy* move = MoveBy::create(1.f, {1.f, 0.f});
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Sequence::create(move, static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Repeat::create(move, 0), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(RepeatForever::create(DelayTime::create(0.f)), nullptr);  // would restart without end
    EXPECT_EQ(Speed::create(move, -1.f), nullptr);
    EXPECT_EQ(Sequence::create(move, MoveTo::create(1.f, {}))->reverse(), nullptr);
}

}  // namespace
