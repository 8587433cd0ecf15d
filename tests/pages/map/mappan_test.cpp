// Dragging, gliding and pinching the real map page with real touches on the virtual
// clock (1024x768: minimum zoom 0.4125, border 20.6 screen pixels).

#include <cmath>

#include "tests/pages/map/MapFixture.h"

namespace {

using engine::Point2;

class MapPanTest : public maptest::MapTest {
protected:
    /// The map after its first-entry glide and the drift that hides the border.
    dunedig::MapPageLayer* settledMap()
    {
        dunedig::MapPageLayer* map = openMap();
        harness->step(6.0);
        return map;
    }
    float border(dunedig::MapPageLayer* map) const { return 50.f * map->getMap()->getScale(); }
};

TEST_F(MapPanTest, DraggingPastTheLeftEdgeShowsAtMostTheBorderWhichDriftsBackOnRelease)
{
    dunedig::MapPageLayer* map = settledMap();
    ASSERT_NE(map, nullptr);
    engine::Sprite* picture = map->getMap();
    const float ex = border(map);
    ASSERT_NEAR(picture->getPositionX(), -ex, 0.5f) << "at rest the left border is off the screen";

    // 300 pixels to the right, slowly: the map stops with its picture edge on the screen edge.
    const Point2 from{400.f, 300.f};
    harness->touchDown(0, from);
    for (int i = 1; i <= 30; ++i) {
        harness->frames(1);
        harness->touchMove(0, from + Point2{10.f * i, 0.f});
        EXPECT_LE(picture->getPositionX(), 0.f);
    }
    EXPECT_FLOAT_EQ(picture->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(map->getOvershoot().x, -ex);
    harness->frames(3);  // held still: no speed left for a glide
    harness->touchUp(0);

    float last = picture->getPositionX();
    for (int frame = 0; frame < 90; ++frame) {
        harness->frames(1);
        EXPECT_LE(picture->getPositionX(), last) << "drifts back steadily, frame " << frame;
        last = picture->getPositionX();
    }
    EXPECT_NEAR(picture->getPositionX(), -ex, 0.5f) << "the border is hidden again";
    EXPECT_GT(picture->getPositionX(), -ex - 0.01f) << "and no further";
}

TEST_F(MapPanTest, AFlickGlidesOnAtAtMost1500PixelsASecondLosingATenthEachFrame)
{
    dunedig::MapPageLayer* map = settledMap();
    ASSERT_NE(map, nullptr);
    engine::Sprite* picture = map->getMap();
    const double dt = harness->frameInterval();

    // 70 pixels a frame to the left (4200 px/s).
    const float level = picture->getPositionY();
    const Point2 from{800.f, 400.f};
    harness->touchDown(0, from);
    for (int i = 1; i <= 3; ++i) {
        harness->frames(1);
        harness->touchMove(0, from - Point2{70.f * i, 0.f});
    }
    harness->touchUp(0);

    float before = picture->getPositionX();
    float expectedStep = static_cast<float>(1500.0 * dt);
    for (int frame = 0; frame < 20; ++frame) {
        harness->frames(1);
        const float step = before - picture->getPositionX();
        EXPECT_NEAR(step, expectedStep, 0.02f) << "frame " << frame;
        expectedStep *= 0.9f;
        before = picture->getPositionX();
    }
    EXPECT_NEAR(picture->getPositionY(), level, 0.01f) << "a level flick stays level";
}

TEST_F(MapPanTest, TouchingAfterAGlideStartsNoJump)
{
    dunedig::MapPageLayer* map = settledMap();
    ASSERT_NE(map, nullptr);
    engine::Sprite* picture = map->getMap();
    const Point2 from{800.f, 400.f};
    harness->touchDown(0, from);
    harness->frames(1);
    harness->touchMove(0, from - Point2{60.f, 0.f});
    harness->frames(1);
    harness->touchUp(0);
    harness->frames(40);  // the glide is over
    const float rest = picture->getPositionX();

    // A tap on empty ground a frame long: the map measured only its own still frame.
    harness->touchDown(0, {500.f, 200.f});
    harness->frames(1);
    harness->touchUp(0);
    harness->frames(30);
    EXPECT_NEAR(picture->getPositionX(), rest, 0.5f);
}

TEST_F(MapPanTest, PinchingZoomsBetweenTheMinimumAndTwiceItAndKeepsThePointUnderTheFingers)
{
    dunedig::MapPageLayer* map = settledMap();
    ASSERT_NE(map, nullptr);
    engine::Sprite* picture = map->getMap();
    const float minZoom = map->getMinimumZoom();
    EXPECT_FLOAT_EQ(minZoom, 768.f / 2048.f * 1.1f);
    ASSERT_FLOAT_EQ(picture->getScale(), minZoom);

    const Point2 middle{512.f, 384.f};
    harness->touchDown(0, middle - Point2{50.f, 0.f});
    harness->touchDown(1, middle + Point2{50.f, 0.f});
    EXPECT_TRUE(map->isPinching());
    const Point2 underFingers = picture->convertToNodeSpace(middle);

    // Spread 20 pixels per finger per event, each finger in its own event.
    float spread = 50.f;
    float highest = 0.f;
    for (int i = 0; i < 40; ++i) {
        spread += 20.f;
        harness->touchMove(0, middle - Point2{spread, 0.f});
        harness->touchMove(1, middle + Point2{spread, 0.f});
        harness->frames(1);
        highest = std::max(highest, picture->getScale());
        EXPECT_LE(picture->getScale(), 2.f * minZoom);
    }
    EXPECT_GT(highest, 1.9f * minZoom) << "grows up to twice the minimum";
    const Point2 stillUnder = picture->convertToWorldSpace(underFingers);
    EXPECT_NEAR(stillUnder.x, middle.x, 1.f);
    EXPECT_NEAR(stillUnder.y, middle.y, 1.f);

    for (int i = 0; i < 40; ++i) {
        spread -= 20.f;
        harness->touchMove(0, middle - Point2{spread, 0.f});
        harness->touchMove(1, middle + Point2{spread, 0.f});
        harness->frames(1);
        EXPECT_GE(picture->getScale(), minZoom);
    }
    EXPECT_FLOAT_EQ(picture->getScale(), minZoom) << "squeezing stops at the minimum";

    // A finger that jumps by a fifth of the screen width does not zoom.
    const float scale = picture->getScale();
    harness->touchMove(1, middle + Point2{spread + 210.f, 0.f});
    EXPECT_FLOAT_EQ(picture->getScale(), scale);
    harness->touchUp(1);
    harness->touchUp(0);
    EXPECT_FALSE(map->isPinching());
    EXPECT_FALSE(map->isTouching());
}

TEST_F(MapPanTest, OneFingerLiftedFromAPinchStillDragsWithoutGliding)
{
    dunedig::MapPageLayer* map = settledMap();
    ASSERT_NE(map, nullptr);
    engine::Sprite* picture = map->getMap();
    harness->touchDown(0, {500.f, 300.f});
    harness->touchDown(1, {600.f, 300.f});
    harness->touchUp(1);
    EXPECT_TRUE(map->isTouching());
    const float x = picture->getPositionX();
    harness->touchMove(0, {440.f, 300.f});
    EXPECT_FLOAT_EQ(picture->getPositionX(), x - 60.f);
    harness->frames(10);
    EXPECT_FLOAT_EQ(picture->getPositionX(), x - 60.f) << "no glide under a finger";
    harness->touchUp(0);
}

}  // namespace
