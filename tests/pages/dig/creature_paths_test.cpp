// Pure logic: where a walker crosses, which way it faces, and how long a hit creature
// still takes to leave.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "pages/dig/CreaturePaths.h"

namespace {

using dunedig::walkerFacing;

TEST(CreaturePaths, AWalkerFacesTheWayItGoes)
{
    const float h = 40.f;
    const float W = 1024.f;
    const float H = 768.f;
    struct Case {
        engine::Point2 start;
        engine::Point2 end;
        float facing;
    };
    const Case cases[] = {
        {{500.f, -h}, {500.f, H + h}, 0.f},     // straight up
        {{W + h, 300.f}, {-h, 300.f}, -90.f},   // right to left at one height
        {{-h, 300.f}, {W + h, 300.f}, 90.f},    // left to right
        {{500.f, H + h}, {500.f, -h}, 180.f},   // straight down
        {{100.f, H + h}, {900.f, -h}, 136.668f},  // down and right: atan(800 / 848) short of 180
        {{900.f, H + h}, {100.f, -h}, 223.332f},  // down and left
        {{200.f, 200.f}, {200.f, 200.f}, 0.f},  // no way at all
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(walkerFacing(c.start, c.end), c.facing, 0.01f) << c.start.x << "," << c.start.y;
    }
}

TEST(CreaturePaths, AWalkerEntersAndLeavesJustOffScreenWithinTheMiddleOfTheOtherAxis)
{
    engine::Random::seedArc4(3);
    const engine::Size2 screen{1000.f, 800.f};
    const float h = 50.f;
    for (int run = 0; run < 200; ++run) {
        const int side = run % 4;
        const dunedig::WalkerPath path = dunedig::walkerPath(side, screen, h);
        const bool vertical = side == 0 || side == 1;
        const engine::Point2 ends[] = {path.start, path.end};
        for (const engine::Point2& p : ends) {
            const float across = vertical ? p.x : p.y;
            const float span = vertical ? screen.width : screen.height;
            EXPECT_GE(across, 0.15f * span);
            EXPECT_LE(across, 0.85f * span);
        }
        switch (side) {
            case 0: EXPECT_EQ(path.start.y, screen.height + h); EXPECT_EQ(path.end.y, -h); break;
            case 1: EXPECT_EQ(path.start.y, -h); EXPECT_EQ(path.end.y, screen.height + h); break;
            case 2: EXPECT_EQ(path.start.x, -h); EXPECT_EQ(path.end.x, screen.width + h); break;
            case 3: EXPECT_EQ(path.start.x, screen.width + h); EXPECT_EQ(path.end.x, -h); break;
        }
    }
}

TEST(CreaturePaths, AHitCreatureLeavesFasterForWhatIsLeftOfItsWay)
{
    const dunedig::WalkerPath path{{0.f, -50.f}, {0.f, 850.f}};
    EXPECT_FLOAT_EQ(dunedig::fleeingWalkerSeconds(path, {0.f, 400.f}, 10.f), 1.25f) << "hit halfway";
    EXPECT_NEAR(dunedig::fleeingWalkerSeconds(path, {0.f, -49.f}, 10.f), 2.5f, 0.01f) << "just after entering";
    EXPECT_FLOAT_EQ(dunedig::fleeingWalkerSeconds({{5.f, 5.f}, {5.f, 5.f}}, {5.f, 5.f}, 10.f), 0.f);

    // An Egyptian 100 wide on a screen 1000 wide, hit at x = 500.
    EXPECT_FLOAT_EQ(dunedig::hurryingEgyptianSeconds(1000.f, 100.f, 500.f, 10.f), 2.5f);
    EXPECT_FLOAT_EQ(dunedig::hurryingEgyptianSeconds(1000.f, 100.f, -100.f, 10.f), 5.f);
}

}  // namespace
