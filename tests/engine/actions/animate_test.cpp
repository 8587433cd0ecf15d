#include <gtest/gtest.h>

#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/AnimateAction.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationFrameTarget.h"
#include "engine/scene/ProgressTarget.h"

namespace {

using namespace engine;
using AnimateTest = actions_test::ActionTest;

struct TestFrame : Ref {
    bool init() { return true; }
};

// Stands in for a sprite.
struct FrameNode : Node, AnimationFrameTarget {
    RefPtr<Ref> current;
    std::vector<Ref*> shown;
    void setAnimationFrame(Ref* frame) override
    {
        current = frame;
        shown.push_back(frame);
    }
    Ref* getAnimationFrame() const override { return current.get(); }
};

// Stands in for a bar progress timer.
struct BarNode : Node, ProgressTarget {
    float percent = 0.f;
    void setPercentage(float p) override { percent = p; }
    float getPercentage() const override { return percent; }
};

TEST_F(AnimateTest, PlaysEachFrameInItsShareOfEveryLoopThenRestoresTheOriginal)
{
    std::vector<Ref*> pictures;
    for (int i = 0; i < 4; ++i) pictures.push_back(createAutoreleased<TestFrame>());
    Ref* original = createAutoreleased<TestFrame>();
    Animation* animation = Animation::create(pictures, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    auto* sprite = createAutoreleased<FrameNode>();
    sprite->setAnimationFrame(original);
    sprite->shown.clear();
    scene->addChild(sprite);

    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    frame(0.05f);
    frames(7, 0.1f);  // at 0.05, 0.15, …, 0.75: one frame each, mid-frame
    frame(0.1f);      // ends: the last frame stays, then the original comes back
    const std::vector<Ref*> expected{pictures[0], pictures[1], pictures[2], pictures[3], pictures[0],
                                     pictures[1], pictures[2], pictures[3], original};
    EXPECT_EQ(sprite->shown, expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, FramesHoldForTheirDelayUnits)
{
    Animation* animation = Animation::create();
    Ref* shortFrame = createAutoreleased<TestFrame>();
    Ref* longFrame = createAutoreleased<TestFrame>();
    animation->addFrame(shortFrame, 1.f);
    animation->addFrame(longFrame, 3.f);
    animation->addFrame(nullptr);  // ignored
    animation->setDelayPerUnit(0.1f);
    auto* sprite = createAutoreleased<FrameNode>();
    scene->addChild(sprite);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    frame(0.05f);
    frames(4, 0.1f);  // 0.05 short, 0.15 … 0.35 long, 0.45 short again (0.05 into the second loop)
    EXPECT_EQ(sprite->shown, (std::vector<Ref*>{shortFrame, longFrame, shortFrame}));
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, FrameAndProgressActionsLeaveOtherNodesAlone)
{
    Animation* animation = Animation::create({createAutoreleased<TestFrame>()}, 0.1f);
    node->runAction(Animate::create(animation));
    node->runAction(ProgressTo::create(0.2f, 50.f));
    frames(3, 0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, ProgressActionsDriveThePercentage)
{
    auto* bar = createAutoreleased<BarNode>();
    bar->percent = 20.f;
    scene->addChild(bar);
    bar->runAction(Sequence::create(ProgressTo::create(1.f, 100.f), ProgressFromTo::create(1.f, 100.f, 0.f)));
    frame(0.5f);
    EXPECT_NEAR(bar->percent, 60.f, 1e-4f);
    frame(0.5f);
    EXPECT_EQ(bar->percent, 100.f);
    frame(0.25f);
    EXPECT_NEAR(bar->percent, 75.f, 1e-4f);
    frame(0.75f);
    EXPECT_EQ(bar->percent, 0.f);
    EXPECT_EQ(ProgressFromTo::create(1.f, NAN, 0.f), nullptr);
}

}  // namespace
