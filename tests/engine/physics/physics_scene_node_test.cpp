#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/physics/FixedStepper.h"
#include "engine/physics/PhysicsSceneNode.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/physics/TestScenes.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace engine;

/// Counts steps and names its own scene file, as the pages' nodes do.
struct CountingNode : PhysicsSceneNode {
    std::string file;
    int steps = 0;
    int loads = 0;
    std::string getFilename() const override { return file; }
    void afterLoadProcessing() override
    {
        ++loads;
        getWorld()->SetGravity({0.f, -10.f});
    }
    void afterStep(float stepSeconds) override
    {
        EXPECT_FLOAT_EQ(stepSeconds, 1.f / 60.f);
        ++steps;
    }
};

class PhysicsSceneNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startNodes = Node::liveNodeCount();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->setWinSize({1024, 768});
    }
    void TearDown() override
    {
        Director::destroyInstance();
        EXPECT_EQ(Node::liveNodeCount(), startNodes);
    }
    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = (dir.path() / name).string();
        std::ofstream(path) << text;
        return path;
    }
    CountingNode* addCountingNode(const std::string& text)
    {
        auto* node = createAutoreleased<CountingNode>();
        node->file = write("scene.json", text);
        EXPECT_TRUE(node->loadWorld({512, 0}, 128.f));
        scene->addChild(node);
        return node;
    }
    void frame(float dt) { Director::getInstance()->mainLoop(dt); }

    long startNodes = 0;
    Scene* scene = nullptr;
    testsupport::TempDir dir;
};

TEST_F(PhysicsSceneNodeTest, StepsTheWorldAtAFixedRateFromItsFrames)
{
    CountingNode* node = addCountingNode(physicstest::boxOnFloorScene());
    struct Case {
        std::vector<float> frames;
        int steps;
    };
    const std::vector<Case> cases = {
        {{1.f / 60.f}, 1},
        {{1.f / 30.f}, 2},
        {{1.f / 120.f, 1.f / 120.f, 1.f / 120.f, 1.f / 120.f}, 2},
        {std::vector<float>(60, 1.f / 60.f), 60},
        {{0.5f}, PhysicsSceneNode::kMaxStepsPerFrame},  // a stall: capped, the rest dropped
        {{1.f / 60.f}, 1},
        {{0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int before = node->steps;
        for (float dt : cases[i].frames) frame(dt);
        EXPECT_EQ(node->steps - before, cases[i].steps) << "case " << i;
    }
    EXPECT_EQ(node->getStepCount(), uint64_t(node->steps));

    b2Body* crate = node->getBodyByName("crate");
    ASSERT_TRUE(crate);
    EXPECT_LT(crate->GetPosition().y, 5.f);  // it has been falling

    // Off the stage, no steps.
    RefPtr<CountingNode> keep(node);
    scene->removeChild(node);
    int before = node->steps;
    frame(1.f / 30.f);
    EXPECT_EQ(node->steps, before);
}

TEST_F(PhysicsSceneNodeTest, LoadingPlacesTheNodeOnTheMappingAndRunsTheAfterLoadHook)
{
    CountingNode* node = addCountingNode(physicstest::spinnerScene());
    EXPECT_EQ(node->loads, 1);
    EXPECT_FLOAT_EQ(node->getWorld()->GetGravity().y, -10.f);  // set by the hook, over the file's 0
    EXPECT_EQ(node->getPosition(), Point2(512, 0));
    EXPECT_FLOAT_EQ(node->getScale(), 128.f);

    // The content size the pages give it must not shift the world's origin.
    node->setContentSize({0, 6});
    EXPECT_TRUE(node->worldToScreen({1, 2}).fuzzyEquals({640, 256}, 1e-3f));
    b2Vec2 w = node->screenToWorld({640, 256});
    EXPECT_NEAR(w.x, 1.f, 1e-5f);
    EXPECT_NEAR(w.y, 2.f, 1e-5f);
    b2Vec2 fromTop = node->screenFromTopToWorld({640, 768 - 256});
    EXPECT_NEAR(fromTop.x, 1.f, 1e-5f);
    EXPECT_NEAR(fromTop.y, 2.f, 1e-5f);
    b2Vec2 viaScene = node->getScene()->screenToWorld({640, 256});
    EXPECT_NEAR(viaScene.y, 2.f, 1e-5f);
}

TEST_F(PhysicsSceneNodeTest, AFailedLoadLeavesNoWorldAndNothingToStep)
{
    auto* node = createAutoreleased<CountingNode>();
    scene->addChild(node);
    EXPECT_FALSE(node->loadWorld({0, 0}, 1.f));  // no file named
    node->file = (dir.path() / "missing.json").string();
    EXPECT_FALSE(node->loadWorld({0, 0}, 1.f));
    node->file = write("broken.json", R"({"gravity": {"x": 0, "y": -10}, "body": [{"position": "up"}]})");
    EXPECT_FALSE(node->loadWorld({0, 0}, 1.f));
    EXPECT_EQ(node->getWorld(), nullptr);
    EXPECT_EQ(node->getBodyByName("bodyPavimento"), nullptr);
    EXPECT_EQ(node->loads, 0);
    frame(1.f / 30.f);
    EXPECT_EQ(node->steps, 0);
    EXPECT_EQ(node->getPosition(), Point2(0, 0));
}

TEST_F(PhysicsSceneNodeTest, AttachedChildrenFollowTheirBodyInPositionAndClockwiseRotation)
{
    CountingNode* node = addCountingNode(physicstest::spinnerScene());
    node->getWorld()->SetGravity({0, 0});
    b2Body* spinner = node->getBodyByName("spinner");
    Node* sprite = Node::create();
    ASSERT_TRUE(node->attachToBody(sprite, spinner));
    EXPECT_EQ(sprite->getParent(), node);
    EXPECT_EQ(node->getAttachedBody(sprite), spinner);

    for (int i = 0; i < 30; ++i) frame(1.f / 60.f);  // half a second at 1 rad/s, counter-clockwise
    EXPECT_NEAR(spinner->GetAngle(), 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->getRotation(), -0.5f * 180.f / b2_pi, 1e-2f);
    EXPECT_NEAR(sprite->getPositionX(), 2.f, 1e-4f);
    EXPECT_NEAR(sprite->getPositionY(), 1.f, 1e-4f);
    // On screen the sprite sits where the body is.
    EXPECT_TRUE(sprite->convertToWorldSpace({0, 0}).fuzzyEquals(node->worldToScreen(spinner->GetPosition()), 1e-2f));

    // Refused: a node that belongs elsewhere, a body from another world.
    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);
    EXPECT_FALSE(node->attachToBody(elsewhere, spinner));
    auto other = PhysicsScene::loadFromText(physicstest::spinnerScene(), {0, 0}, 1.f);
    EXPECT_FALSE(node->attachToBody(Node::create(), other->getBodyByName("spinner")));

    // A removed child is forgotten; a destroyed body takes its attachments with it.
    node->removeChild(sprite);
    EXPECT_EQ(node->getAttachedBody(sprite), nullptr);
    Node* second = Node::create();
    ASSERT_TRUE(node->attachToBody(second, spinner));
    EXPECT_TRUE(node->destroyBody(spinner));
    EXPECT_EQ(node->getAttachedBody(second), nullptr);
    for (int i = 0; i < 3; ++i) frame(1.f / 60.f);
}

TEST(FixedStepper, CountsWholeStepsCarriesTheRemainderAndDropsBacklogPastTheCap)
{
    FixedStepper stepper(0.01, 3);
    EXPECT_EQ(stepper.advance(0.004), 0);
    EXPECT_EQ(stepper.advance(0.004), 0);
    EXPECT_EQ(stepper.advance(0.004), 1);  // 0.012: one step, 0.002 carried
    EXPECT_NEAR(stepper.pending(), 0.002, 1e-9);
    EXPECT_EQ(stepper.advance(10.0), 3);
    EXPECT_EQ(stepper.pending(), 0.0);
    EXPECT_EQ(stepper.advance(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(stepper.advance(-5.0), 0);
}

}  // namespace
