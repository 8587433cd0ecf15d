// Bone poses from the animation keys, and completion reports on the engine clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using namespace engine;

void expectTransform(const std::optional<Affine2>& actual, const Affine2& expected, const std::string& what)
{
    ASSERT_TRUE(actual.has_value()) << what;
    const float tolerance = 1e-4f;
    EXPECT_NEAR(actual->a, expected.a, tolerance) << what;
    EXPECT_NEAR(actual->b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual->c, expected.c, tolerance) << what;
    EXPECT_NEAR(actual->d, expected.d, tolerance) << what;
    EXPECT_NEAR(actual->tx, expected.tx, tolerance) << what;
    EXPECT_NEAR(actual->ty, expected.ty, tolerance) << what;
}

class SkeletonFixtureTest : public SkeletonTest {
protected:
    SkeletonNode* createFixture()
    {
        writePicture("Fixture.png");
        std::string atlas = writeFile("Fixture.atlas", kFixtureAtlas);
        return SkeletonNode::create(writeFile("Fixture.json", kFixtureSkeleton), atlas);
    }
};

TEST_F(SkeletonFixtureTest, BonesFollowTheKeysRelativeToTheSetupPose)
{
    SkeletonNode* node = createFixture();
    ASSERT_NE(node, nullptr);
    const float r = std::sqrt(0.5f);
    // Worked by hand from the fixture: world = parent * translate * rotate (ccw) * scale.
    struct Row {
        const char* when;
        float advance;  // seconds of update() before the check
        Affine2 arm, hand;
    };
    const Row rows[] = {
        // Setup: the arm turned upright at (10, 0); the hand 5 up it, stretched 2 along it.
        {"setup pose", 0.f, {0.f, 1.f, -1.f, 0.f, 10.f, 0.f}, {0.f, 2.f, -1.f, 0.f, 10.f, 5.f}},
        // 0.5 s: arm at 90 - 45 degrees; hand moved by (4, -2) (its last key), scaled by (2, 0.75).
        {"half way", 0.5f, {r, r, -r, r, 10.f, 0.f},
         {4.f * r, 4.f * r, -0.75f * r, 0.75f * r, 10.f + 11.f * r, 7.f * r}},
        // Past the end the last keys hold: arm at 0 degrees, hand scaled by (3, 0.5).
        {"after the end", 2.5f, {1.f, 0.f, 0.f, 1.f, 10.f, 0.f}, {6.f, 0.f, 0.f, 0.5f, 19.f, -2.f}},
    };
    for (const Row& row : rows) {
        if (row.advance > 0.f) node->update(row.advance);
        expectTransform(node->getBoneWorldTransform("arm"), row.arm, row.when);
        expectTransform(node->getBoneWorldTransform("hand"), row.hand, row.when);
        if (row.advance == 0.f) {
            ASSERT_TRUE(node->setAnimation(0, "wave", false));
        }
    }
    EXPECT_FALSE(node->getBoneWorldTransform("leg").has_value());

    node->clearTracks();
    EXPECT_EQ(node->getCurrentAnimationName(0), "");
    expectTransform(node->getBoneWorldTransform("hand"), rows[0].hand, "cleared");
}

TEST_F(SkeletonFixtureTest, QueuedAnimationFollowsAndTheListenerMayReplaceIt)
{
    SkeletonNode* node = createFixture();
    ASSERT_NE(node, nullptr);
    std::vector<std::pair<std::string, int>> calls;
    node->setCompleteListener([&](int track, int loops) {
        EXPECT_EQ(track, 1);
        calls.emplace_back(node->getCurrentAnimationName(1), loops);
        if (node->getCurrentAnimationName(1) == "wave") node->setAnimation(1, "blink", true);
    });
    ASSERT_TRUE(node->setAnimation(1, "blink", false));
    ASSERT_TRUE(node->addAnimation(1, "wave", false));
    EXPECT_FALSE(node->addAnimation(1, "nothing", false));

    node->update(0.35f);  // blink ends at 0.25; wave takes over with the 0.1 left
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"blink", 1}}));
    EXPECT_EQ(node->getCurrentAnimationName(1), "wave");
    EXPECT_NEAR(node->getTrackTime(1), 0.1f, 1e-5f);

    node->update(1.f);  // wave ends; the listener starts blink looping from its beginning
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (std::pair<std::string, int>{"wave", 1}));
    EXPECT_EQ(node->getCurrentAnimationName(1), "blink");
    EXPECT_FLOAT_EQ(node->getTrackTime(1), 0.f);

    node->update(0.6f);  // two whole loops of 0.25 s
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], (std::pair<std::string, int>{"blink", 1}));
    EXPECT_EQ(calls[3], (std::pair<std::string, int>{"blink", 2}));
    EXPECT_NEAR(node->getTrackTime(1), 0.1f, 1e-5f);
}

TEST_F(SkeletonTest, LogoCompletesOnTheFrameItsAnimationEnds)
{
    struct Row {
        bool loop;
        float timeScale;
    };
    for (Row row : {Row{false, 1.f}, Row{true, 1.f}, Row{false, 2.f}}) {
        SCOPED_TRACE(std::string(row.loop ? "looping" : "once") + " at time scale " + std::to_string(row.timeScale));
        Scene* scene = Scene::create();
        SkeletonNode* logo = SkeletonNode::create("LogoSpine.json", "LogoSpine.atlas");
        ASSERT_NE(logo, nullptr);
        logo->setVisible(false);
        scene->addChild(logo, 1);
        game().director().replaceScene(scene);
        game().frames(1);
        logo->setVisible(true);
        logo->setTimeScale(row.timeScale);
        std::vector<int> loops;
        logo->setCompleteListener([&](int track, int loopCount) {
            EXPECT_EQ(track, 0);
            loops.push_back(loopCount);
        });
        ASSERT_TRUE(logo->setAnimation(0, "animation", row.loop));

        const double duration = logo->getCurrentAnimationDuration(0);
        const int framesToEnd = int(std::ceil(duration / (game().frameInterval() * row.timeScale) - 1e-6));
        game().frames(framesToEnd - 1);
        EXPECT_TRUE(loops.empty()) << "reported before the end";
        game().frames(1);
        EXPECT_EQ(loops, std::vector<int>{1});
        if (row.loop) {
            game().frames(2 * framesToEnd);
            EXPECT_EQ(loops, (std::vector<int>{1, 2, 3}));
        } else {
            game().frames(3 * framesToEnd);
            EXPECT_EQ(loops, std::vector<int>{1}) << "a finished track reports once";
            EXPECT_EQ(logo->getCurrentAnimationName(0), "animation");
            EXPECT_FLOAT_EQ(logo->getTrackTime(0), float(duration));
        }
    }
}

TEST_F(SkeletonTest, ListenerMayRemoveTheNodeFromItsScene)
{
    Scene* scene = Scene::create();
    SkeletonNode* logo = SkeletonNode::create("LogoSpine.json", "LogoSpine.atlas");
    ASSERT_NE(logo, nullptr);
    scene->addChild(logo);
    game().run(scene);
    int calls = 0;
    logo->setCompleteListener([&calls, logo](int, int) {
        ++calls;
        logo->setCompleteListener(nullptr);  // the running listener replaces itself
        logo->removeFromParent();            // and drops the scene's reference
    });
    ASSERT_TRUE(logo->setAnimation(0, "animation", true));
    game().step(logo->getCurrentAnimationDuration(0) * 2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
