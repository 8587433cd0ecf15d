// The pyramid and sphinx pages' bricks as rigid bodies, headless on the virtual clock:
// an untouched wall stands still, a broken bottom brick lets the ones above fall into the
// gap (and the hole check keeps testing them while they fall), a broken brick no longer
// collides, a sloped brick breaks like any other, the hole's three regions come up about
// equally often, and the sphinx's measuring brick stays out of the game.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/Random.h"
#include "pages/entrance/BrickWallPage.h"
#include "pages/entrance/PiramidePageLayer.h"
#include "pages/entrance/PiramideRUBENode.h"
#include "pages/entrance/SfingePageLayer.h"
#include "tests/pages/entrance/EntranceFixture.h"

namespace {

using namespace engine;
using dunedig::BloccoPietraObj;
using dunedig::BrickWallPage;
using entrancetest::EntranceFixture;

class EntrancePhysicsTest : public EntranceFixture {
protected:
    BrickWallPage* openWall(dunedig::SceneTypes type) { return dynamic_cast<BrickWallPage*>(open(type)); }

    /// The brick of the bottom row whose middle lies nearest to screen x, among those fully on screen.
    static BloccoPietraObj* bottomBrickNear(BrickWallPage* page, float x)
    {
        BloccoPietraObj* best = nullptr;
        const float bottomRow = page->getBlocks().front()->getRealPosition().y;
        for (BloccoPietraObj* brick : page->getBlocks()) {
            if (std::fabs(brick->getRealPosition().y - bottomRow) > 1.f) continue;
            if (!best || std::fabs(brick->getRealPosition().x - x) < std::fabs(best->getRealPosition().x - x))
                best = brick;
        }
        return best;
    }

    /// Taps `brick` at its middle until it breaks (the neighbours may crack along).
    int breakAway(BloccoPietraObj* brick)
    {
        int taps = 0;
        while (!brick->isBroken() && taps < 20) {
            tapAndWait(brick->getRealPosition());
            ++taps;
        }
        return taps;
    }
};

TEST_F(EntrancePhysicsTest, UntouchedWallsStandStillForTenSeconds)
{
    struct Case {
        dunedig::SceneTypes type;
        size_t bricks;
    };
    for (const Case c : {Case{dunedig::SCENE_PIRAMIDE, 40}, Case{dunedig::SCENE_SFINGE, 25}}) {
        BrickWallPage* page = openWall(c.type);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->getBlocks().size(), c.bricks);
        std::vector<Point2> start;
        for (BloccoPietraObj* brick : page->getBlocks()) start.push_back(brick->getRealPosition());
        game().step(10.0);
        float worst = 0.f;
        for (size_t i = 0; i < start.size(); ++i) {
            const Point2 moved = page->getBlocks()[i]->getRealPosition() - start[i];
            worst = std::max(worst, std::hypot(moved.x, moved.y));
        }
        EXPECT_LT(worst, 0.02f * windowSize.height) << page->getPageClassName();
    }
}

TEST_F(EntrancePhysicsTest, BricksFollowTheirBodiesOnScreen)
{
    BrickWallPage* page = openWall(dunedig::SCENE_PIRAMIDE);
    ASSERT_NE(page, nullptr);
    game().step(0.5);
    dunedig::PiramideRUBENode* node = page->getPhysicsNode();
    EXPECT_FLOAT_EQ(node->getScale(), windowSize.height / 6.f);
    EXPECT_EQ(node->getPosition(), (Point2{windowSize.width / 2.f, 0.f}));
    EXPECT_NE(node->getFloor(), nullptr);
    for (BloccoPietraObj* brick : page->getBlocks()) {
        const b2Vec2 body = brick->getCorpo()->GetPosition();
        const Point2 onScreen = node->worldToScreen(body);
        EXPECT_NEAR(brick->getRealPosition().x, onScreen.x, 0.01f);
        EXPECT_NEAR(brick->getRealPosition().y, onScreen.y, 0.01f);
        // The picture is drawn a little larger than the body.
        const dunedig::VORLA_TouchObject* sprite = brick->getSprite();
        EXPECT_NEAR(sprite->getContentSize().width * sprite->getScaleX(), 2.05f * brick->getSize().width, 1e-3f);
        EXPECT_NEAR(sprite->getContentSize().height * sprite->getScaleY(), 2.05f * brick->getSize().height, 1e-3f);
    }
    EXPECT_NEAR(page->getBrickSize().width, 2.05f * 0.075f * windowSize.width, 0.5f);
    EXPECT_NEAR(page->getBrickSize().height, 2.05f * 0.1f * windowSize.height, 0.5f);
}

TEST_F(EntrancePhysicsTest, BreakingBottomBricksLetsTheBricksAboveFallIntoTheGap)
{
    BrickWallPage* page = openWall(dunedig::SCENE_PIRAMIDE);
    ASSERT_NE(page, nullptr);
    game().step(0.5);
    const Size2 brick = page->getBrickSize();
    BloccoPietraObj* left = bottomBrickNear(page, 0.35f * windowSize.width);
    BloccoPietraObj* right = bottomBrickNear(page, left->getRealPosition().x + brick.width);
    ASSERT_NE(left, right);
    // The brick of the second row over the joint of the two.
    BloccoPietraObj* above = nullptr;
    const Point2 joint = left->getRealPosition() + Point2{brick.width / 2.f, brick.height};
    for (BloccoPietraObj* b : page->getBlocks()) {
        const Point2 d = b->getRealPosition() - joint;
        if (std::fabs(d.x) < 0.2f * brick.width && std::fabs(d.y) < 0.2f * brick.height) above = b;
    }
    ASSERT_NE(above, nullptr);
    const float startY = above->getRealPosition().y;
    b2Body* body = left->getCorpo();

    // One brick gone leaves an arch: the rows overlap by half a brick and hold each other.
    breakAway(left);
    ASSERT_TRUE(left->isBroken());
    EXPECT_FALSE(body->IsEnabled()) << "a broken brick no longer collides";
    EXPECT_EQ(body->GetContactList(), nullptr);
    game().step(2.0);
    EXPECT_NEAR(above->getRealPosition().y, startY, 0.05f * brick.height);

    // With its neighbour gone too, the brick above falls into the gap.
    breakAway(right);
    bool sawFalling = false;
    for (int frame = 0; frame < 120 && !sawFalling; ++frame) {
        game().frames(1);
        sawFalling = above->getCorpo()->GetLinearVelocity().y < -0.5f;
    }
    EXPECT_TRUE(sawFalling);
    game().step(2.0);
    EXPECT_LT(above->getRealPosition().y, startY - 0.8f * brick.height) << "it sank to the floor";
    EXPECT_GT(above->getRealPosition().y, 0.f);
}

TEST_F(EntrancePhysicsTest, FallingBricksStillCoverTheHoleInTheCheck)
{
    BrickWallPage* page = openWall(dunedig::SCENE_PIRAMIDE);
    ASSERT_NE(page, nullptr);
    game().step(0.5);
    // Every brick but one, high up, is gone; that one falls freely past the hole.
    dunedig::VORLA_TouchObject* hole = page->getHole();
    ASSERT_NE(hole, nullptr);
    std::vector<BloccoPietraObj*> bricks = page->getBlocks();
    BloccoPietraObj* keep = nullptr;
    for (BloccoPietraObj* brick : bricks) {
        if (!keep || brick->getRealPosition().y > keep->getRealPosition().y) keep = brick;
    }
    for (BloccoPietraObj* brick : bricks) {
        while (brick != keep && !brick->isBroken()) page->updateFrameBlocco(brick, brick->getRealPosition());
    }
    ASSERT_EQ(page->getBlocks().size(), 1u);
    // Put it right over the hole, high up, falling fast.
    b2Body* body = keep->getCorpo();
    const b2Vec2 over = page->getPhysicsNode()->screenToWorld(hole->getPosition());
    body->SetTransform({over.x, over.y + 0.2f}, 0.f);
    body->SetLinearVelocity({0.f, -3.f});
    body->SetAngularVelocity(0.f);
    game().frames(1);
    ASSERT_LT(body->GetLinearVelocity().y, -0.1f);
    EXPECT_FALSE(page->isBucoFree()) << "over the hole while it falls";
    // Rising counts as moving, whatever covers the hole.
    body->SetTransform({over.x + 5.f, over.y + 1.f}, 0.f);
    body->SetLinearVelocity({0.f, 2.f});
    game().frames(1);
    EXPECT_FALSE(page->isBucoFree()) << "rising";
    body->SetLinearVelocity({0.f, -2.f});
    game().frames(1);
    EXPECT_TRUE(page->isBucoFree()) << "falling beside the hole";
}

TEST_F(EntrancePhysicsTest, ASlopedBrickCracksAndBreaksLikeARegularOne)
{
    BrickWallPage* page = openWall(dunedig::SCENE_PIRAMIDE);
    ASSERT_NE(page, nullptr);
    game().step(0.5);
    // The sloped bricks start each row; the top row's has nothing resting on it.
    BloccoPietraObj* sloped = nullptr;
    for (BloccoPietraObj* brick : page->getBlocks()) {
        if (brick->getBoxType() == dunedig::kBoxSloped) sloped = brick;
    }
    ASSERT_NE(sloped, nullptr);
    EXPECT_EQ(sloped->getStageCount(), 4);
    const b2PolygonShape* shape = static_cast<const b2PolygonShape*>(sloped->getCorpo()->GetFixtureList()->GetShape());
    EXPECT_EQ(shape->m_count, 4) << "the rectangle with its upper-left corner cut away";
    // Taps where the brick is whole: near its lower right.
    const Point2 at = sloped->getRealPosition() + Point2{0.25f, -0.25f} * page->getBrickSize().height;
    ASSERT_EQ(page->getBlocco(at), sloped);
    int taps = 0;
    std::vector<int> stages;
    while (!sloped->isBroken() && taps < 20) {
        tapAndWait(at);
        ++taps;
        stages.push_back(sloped->getStageIndex());
    }
    EXPECT_TRUE(sloped->isBroken());
    EXPECT_GE(taps, 4);
    EXPECT_LE(taps, 7);
    EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end()));
    EXPECT_FALSE(sloped->getCorpo()->IsEnabled());
}

TEST_F(EntrancePhysicsTest, NeighboursCrackAlongButAreNeverBrokenByAHit)
{
    BrickWallPage* page = openWall(dunedig::SCENE_PIRAMIDE);
    ASSERT_NE(page, nullptr);
    game().step(0.5);
    BloccoPietraObj* hit = bottomBrickNear(page, 0.5f * windowSize.width);
    ASSERT_NE(hit, nullptr);
    const std::vector<BloccoPietraObj*> neighbours = page->getBlocchiAdiacenti(hit);
    EXPECT_GE(neighbours.size(), 3u) << "two beside it, two above";
    bool anyCracked = false;
    const Point2 at = hit->getRealPosition();
    while (!hit->isBroken()) {
        tapAndWait(at);
        for (BloccoPietraObj* n : neighbours) {
            EXPECT_FALSE(n->isBroken());
            EXPECT_LE(n->getStageIndex(), n->getStageCount() - 2);
            anyCracked |= n->getStageIndex() > 0;
        }
    }
    EXPECT_TRUE(anyCracked) << "with a chance of one half each, some neighbour cracked along";
}

TEST_F(EntrancePhysicsTest, OverManyVisitsTheHoleFallsInEachRegionAboutEquallyOften)
{
    // Only the regions matter here: the pages are built, not run.
    for (dunedig::SceneTypes type : {dunedig::SCENE_PIRAMIDE, dunedig::SCENE_SFINGE}) {
        const dunedig::BrickWallLayout& layout = type == dunedig::SCENE_PIRAMIDE
                                                     ? dunedig::PiramidePageLayer::layout()
                                                     : dunedig::SfingePageLayer::layout();
        std::array<int, 3> counts{};
        constexpr int kVisits = 300;
        for (uint64_t seed = 1; seed <= kVisits; ++seed) {
            engine::Random::seedArc4(seed * 7919);
            BrickWallPage* page = type == dunedig::SCENE_PIRAMIDE
                                      ? static_cast<BrickWallPage*>(dunedig::PiramidePageLayer::create())
                                      : static_cast<BrickWallPage*>(dunedig::SfingePageLayer::create());
            ASSERT_NE(page, nullptr);
            const int region = page->getHoleRegion();
            ASSERT_GE(region, 0);
            ++counts[region];
            const Rect2 r = layout.holeRegions[region];
            const Point2 at = page->getHole()->getPosition();
            EXPECT_TRUE((Rect2{r.origin.x * windowSize.width, r.origin.y * windowSize.height,
                               r.size.width * windowSize.width, r.size.height * windowSize.height})
                            .containsPoint(at));
            engine::AutoreleasePool::instance().drain();
        }
        for (int region = 0; region < 3; ++region) {
            const double share = static_cast<double>(counts[region]) / kVisits;
            EXPECT_GE(share, 0.25) << "region " << region;
            EXPECT_LE(share, 0.42) << "region " << region;
        }
    }
}

TEST_F(EntrancePhysicsTest, TheSphinxMeasuringBrickIsNeverHitHintedOrChecked)
{
    BrickWallPage* page = openWall(dunedig::SCENE_SFINGE);
    ASSERT_NE(page, nullptr);
    BloccoPietraObj* measuring = page->getMeasuringBrick();
    ASSERT_NE(measuring, nullptr);
    EXPECT_EQ(std::count(page->getBlocks().begin(), page->getBlocks().end(), measuring), 0);
    EXPECT_FALSE(measuring->getCorpo()->IsEnabled());
    EXPECT_LT(measuring->getRealPosition().y, 0.f) << "below the screen";
    EXPECT_NEAR(page->getBrickSize().width, 2.05f * 0.1225f * windowSize.width, 0.5f);

    // Every hint lands on a brick of the wall.
    game().step(1.5);
    for (int i = 0; i < 6; ++i) {
        game().step(i == 0 ? 0.05 : 3.0);
        ASSERT_TRUE(page->getHint().isShowing());
        const Point2 cross = page->getHint().getCross()->getPosition();
        EXPECT_GT(cross.y, 0.f);
        EXPECT_NE(cross, measuring->getRealPosition());
    }
    // A tap at its place (below the screen) finds nothing; with every wall brick gone the hole is free.
    EXPECT_EQ(page->getBlocco(measuring->getRealPosition()), nullptr);
    std::vector<BloccoPietraObj*> bricks = page->getBlocks();
    for (BloccoPietraObj* brick : bricks) {
        while (!brick->isBroken()) page->updateFrameBlocco(brick, brick->getRealPosition());
    }
    EXPECT_TRUE(page->isBucoFree());
    EXPECT_EQ(measuring->getStageIndex(), 0);
}

}  // namespace
