#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Scheduler.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startNodes = Node::liveNodeCount();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        Director::destroyInstance();
        EXPECT_EQ(Node::liveNodeCount(), startNodes);
    }
    long startNodes = 0;
    Scene* scene = nullptr;
    std::vector<std::string> log;  // outlives the nodes, which hear the director's teardown
};

struct HookRecorder : Node {
    std::vector<std::string>* log = nullptr;
    std::string label;
    static HookRecorder* make(std::vector<std::string>* log, std::string label)
    {
        auto* node = createAutoreleased<HookRecorder>();
        node->log = log;
        node->label = std::move(label);
        return node;
    }
    void onEnter() override { Node::onEnter(); log->push_back(label + ".enter"); }
    void onEnterTransitionDidFinish() override { Node::onEnterTransitionDidFinish(); log->push_back(label + ".entered"); }
    void onExitTransitionDidStart() override { Node::onExitTransitionDidStart(); log->push_back(label + ".leaving"); }
    void onExit() override { Node::onExit(); log->push_back(label + ".exit"); }
};

TEST_F(NodeTest, TransformsFollowPositionAnchorScaleAndClockwiseRotation)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise: +y of the child points to +x of the parent
    parent->addChild(child);
    scene->addChild(parent);

    EXPECT_TRUE(child->convertToWorldSpaceAR({0, 0}).fuzzyEquals({120, 50}, 1e-4f));
    EXPECT_TRUE(child->convertToWorldSpaceAR({0, 1}).fuzzyEquals({122, 50}, 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpace({120, 50}).fuzzyEquals({5, 10}, 1e-4f));
    Rect2 box = child->getBoundingBox();  // rotated 90 degrees: 20 wide, 10 high around (10, 0)
    EXPECT_NEAR(box.getMinX(), 0.f, 1e-4f);
    EXPECT_NEAR(box.size.width, 20.f, 1e-4f);
    EXPECT_NEAR(box.size.height, 10.f, 1e-4f);

    child->setRotation(0);
    child->setScale(2.f, 3.f);
    child->setSkewX(0);
    EXPECT_EQ(child->getBoundingBox(), Rect2(0, -30, 20, 60));
    child->setScale(1.f);
    child->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(child->getBoundingBox(), Rect2(10, 0, 10, 20));
}

TEST_F(NodeTest, ChildrenSortByZThenOrderOfArrival)
{
    Node* parent = Node::create();
    std::vector<Node*> nodes;
    const int zs[] = {1, -1, 0, 1, 0};
    for (int i = 0; i < 5; ++i) {
        Node* n = Node::create();
        n->setTag(i);
        parent->addChild(n, zs[i]);
        nodes.push_back(n);
    }
    parent->reorderChild(nodes[2], 1);  // re-enters last among the z = 1 children
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* n : parent->getChildren()) tags.push_back(n->getTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 4, 0, 3, 2}));
    EXPECT_EQ(parent->getChildByTag(3), nodes[3]);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
}

TEST_F(NodeTest, LifecycleHooksRunInOrderAndRemovalCleansUp)
{
    HookRecorder* outer = HookRecorder::make(&log, "outer");
    HookRecorder* inner = HookRecorder::make(&log, "inner");
    outer->addChild(inner);
    EXPECT_TRUE(log.empty());
    scene->addChild(outer);
    EXPECT_EQ(log, (std::vector<std::string>{"inner.enter", "outer.enter", "inner.entered", "outer.entered"}));
    EXPECT_TRUE(inner->isRunning());

    int fired = 0;
    inner->schedule([&](float) { ++fired; }, 0.f, "tick");
    Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_EQ(fired, 1);

    log.clear();
    outer->removeFromParent();  // cleanup: timers of the subtree go too
    EXPECT_EQ(log, (std::vector<std::string>{"inner.leaving", "outer.leaving", "inner.exit", "outer.exit"}));
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isScheduled("tick", inner));
}

TEST_F(NodeTest, TimersOfANodeWaitWhileItIsOffStage)
{
    RefPtr<Node> node = Node::create();  // survives the frame's autorelease drain off-stage
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.f, "tick");
    Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_EQ(fired, 0);
    scene->addChild(node.get());
    Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_EQ(fired, 1);
    node->pause();
    Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_EQ(fired, 1);
    node->resume();
    Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_EQ(fired, 2);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3{128, 0, 128}));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

TEST_F(NodeTest, ReleasedNodeWithoutCleanupLeavesNoTimerBehind)
{
    int fired = 0;
    {
        RefPtr<Node> node = Node::create();
        scene->addChild(node.get());
        node->schedule([&](float) { ++fired; }, 0.f, "tick");
        node->removeFromParentAndCleanup(false);
    }
    AutoreleasePool::instance().drain();
    Director::getInstance()->mainLoop(1 / 60.f);  // would call into a freed node
    EXPECT_EQ(fired, 0);
}

struct ExitHook : Node {
    std::function<void()> hook;
    void onExit() override
    {
        Node::onExit();
        if (hook) hook();
    }
};

TEST_F(NodeTest, ExitHookThatRemovesASiblingLeavesTheRightChildren)
{
    // A leaving child takes a companion with it (a dialog its dimmer, say): the parent must
    // still drop the child it was asked to, not whatever now sits at that child's old index.
    struct Case {
        const char* name;
        int removed;  // index of the child whose hook runs
        int companion;
    };
    const Case cases[] = {{"companion before", 1, 0}, {"companion after", 0, 2}, {"last child, companion first", 2, 0}};
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene->addChild(parent);
        Node* kids[3] = {createAutoreleased<ExitHook>(), createAutoreleased<ExitHook>(), createAutoreleased<ExitHook>()};
        for (Node* kid : kids) parent->addChild(kid);
        Node* leaving = kids[c.removed];
        Node* companion = kids[c.companion];
        static_cast<ExitHook*>(leaving)->hook = [companion] { companion->removeFromParent(); };
        RefPtr<Node> watch = leaving;
        const unsigned held = leaving->getReferenceCount();

        parent->removeChild(leaving);
        EXPECT_EQ(parent->getChildrenCount(), 1u) << c.name;
        EXPECT_EQ(leaving->getParent(), nullptr) << c.name;
        EXPECT_EQ(leaving->getReferenceCount(), held - 1) << c.name;  // the parent's reference went
        for (Node* kid : kids) {
            if (kid == leaving || kid == companion) continue;
            EXPECT_EQ(kid->getParent(), parent) << c.name;
            EXPECT_EQ(parent->getChildren().front(), kid) << c.name;
        }
        parent->removeFromParent();
    }
}

TEST_F(NodeTest, ReplacingTheSceneRunsExitHooksAndFreesTheOldOne)
{
    scene->addChild(HookRecorder::make(&log, "old"));
    Scene* next = Scene::create();
    next->addChild(HookRecorder::make(&log, "new"));
    Director::getInstance()->replaceScene(next);
    log.clear();
    Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"old.leaving", "old.exit", "new.enter", "new.entered"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    scene = nullptr;
}

}  // namespace
