#include <gtest/gtest.h>

#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace {

using namespace engine;
using InstantTest = actions_test::ActionTest;

// Tells when it is freed.
struct WatchedNode : Node {
    bool* freed = nullptr;
    static WatchedNode* make(bool* freed)
    {
        auto* n = createAutoreleased<WatchedNode>();
        n->freed = freed;
        return n;
    }
    ~WatchedNode() override { *freed = true; }
};

TEST_F(InstantTest, VisibilityPlaceAndCallsApplyAtOnce)
{
    Node* seen = nullptr;
    node->runAction(Sequence::create(Hide::create(), Place::create({4.f, 5.f}),
                                     CallFuncN::create([&](Node* n) { seen = n; })));
    frame(0.f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point2(4.f, 5.f));
    EXPECT_EQ(seen, node);
    node->runAction(ToggleVisibility::create());
    frame(0.f);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Hide::create()->reverse());  // a Show
    node->runAction(Show::create()->reverse());  // a Hide, run after it in the same frame
    frame(0.f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(CallFuncN::create(nullptr), nullptr);
}

TEST_F(InstantTest, RemoveSelfFreesTheNodeAndStopsWhatFollows)
{
    bool freed = false;
    bool ranAfter = false;
    WatchedNode* leaving = WatchedNode::make(&freed);
    Node* child = Node::create();
    leaving->addChild(child);
    scene->addChild(leaving);
    child->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    leaving->runAction(RepeatForever::create(MoveBy::create(1.f, {10.f, 0.f})));
    leaving->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                        CallFunc::create([&] { ranAfter = true; }), DelayTime::create(1.f)));
    frame(0.05f);
    EXPECT_FALSE(freed);
    frame(0.1f);
    EXPECT_TRUE(freed);  // the action manager let go of it at the end of its step
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
    frame(0.1f);
}

TEST_F(InstantTest, RemoveSelfWithoutCleanupKeepsTheActionsForWhenTheNodeReturns)
{
    bool freed = false;
    WatchedNode* leaving = WatchedNode::make(&freed);
    scene->addChild(leaving);
    leaving->runAction(Sequence::create(RemoveSelf::create(false), MoveBy::create(0.5f, {10.f, 0.f})));
    frame(0.f);
    EXPECT_EQ(leaving->getParent(), nullptr);
    frame(0.5f);
    EXPECT_FALSE(freed);  // off stage its actions wait, and the action manager keeps it
    EXPECT_EQ(leaving->getPositionX(), 0.f);
    scene->addChild(leaving);
    frame(0.5f);
    EXPECT_EQ(leaving->getPositionX(), 10.f);
    leaving->removeFromParent();
    EXPECT_TRUE(freed);
}

}  // namespace
