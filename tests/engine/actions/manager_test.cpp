#include <gtest/gtest.h>

#include "ActionTestFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;
using ManagerTest = actions_test::ActionTest;

Action* tagged(Action* action, int tag)
{
    action->setTag(tag);
    return action;
}

TEST_F(ManagerTest, TagsFindAndStopRunningActions)
{
    Action* first = node->runAction(tagged(MoveBy::create(1.f, {1.f, 0.f}), 12));
    node->runAction(tagged(RotateBy::create(1.f, 10.f), 12));
    Action* other = node->runAction(tagged(RepeatForever::create(ScaleBy::create(1.f, 1.1f)), 7));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(12), first);
    EXPECT_EQ(node->getActionByTag(7), other);
    EXPECT_EQ(node->getActionByTag(99), nullptr);

    node->stopActionByTag(12);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_NE(node->getActionByTag(12), nullptr);
    node->runAction(tagged(MoveBy::create(1.f, {1.f, 0.f}), 12));
    node->stopAllActionsByTag(12);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(12), nullptr);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frame(0.1f);
    EXPECT_EQ(node->getRotation(), 0.f);
}

TEST_F(ManagerTest, APausedNodeHoldsItsActionsUntilResumed)
{
    node->setPosition(0.f, 0.f);
    node->runAction(Sequence::create(MoveBy::create(1.f, {100.f, 0.f}), ScaleTo::create(0.f, 3.f)));
    frame(0.25f);
    node->pause();
    frames(10, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-4f);
    node->resume();
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-4f);
    frames(2, 0.25f);
    EXPECT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(node->getScale(), 3.f);
}

TEST_F(ManagerTest, ActionsOfANodeOffStageWaitUntilItEnters)
{
    Node* waiting = Node::create();
    waiting->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    frame(0.5f);
    EXPECT_EQ(waiting->getPositionX(), 0.f);
    scene->addChild(waiting);
    frame(0.5f);
    EXPECT_NEAR(waiting->getPositionX(), 5.f, 1e-4f);
}

}  // namespace

namespace {

TEST(ActionTiming, AOneSecondActionStartedBeforeAFrameEndsAfterSixtyFrames)
{
    testsupport::GameHarness game;
    engine::Scene* scene = engine::Scene::create();
    game.run(scene);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1.f, {100.f, 0.f}));
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::DelayTime::create(0.5f)));
    game.frames(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    game.frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 100.f);
}

}  // namespace
