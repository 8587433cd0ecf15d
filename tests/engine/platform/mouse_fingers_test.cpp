#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/MouseFingers.h"

namespace {

using namespace engine;
using Reports = std::vector<MouseFingers::Report>;

constexpr int64_t kOne = MouseFingers::kFinger;
constexpr int64_t kTwo = MouseFingers::kMirrorFinger;

// A 1024x768 window: the game counts y upwards from the bottom edge.
MouseFingers window() { return MouseFingers({1024, 768}); }

void expectReport(const MouseFingers::Report& report, TouchPhase phase, std::vector<TouchPoint> points)
{
    EXPECT_EQ(report.phase, phase);
    ASSERT_EQ(report.points.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(report.points[i].platformId, points[i].platformId) << i;
        EXPECT_EQ(report.points[i].location, points[i].location) << i;
    }
}

TEST(MouseFingers, OneFingerFollowsTheButtonWithYUp)
{
    MouseFingers mouse = window();
    EXPECT_TRUE(mouse.move(10, 10).empty()) << "hovering is no touch";

    Reports down = mouse.press(100, 18, false);
    ASSERT_EQ(down.size(), 1u);
    expectReport(down[0], TouchPhase::Began, {{kOne, {100, 750}}});

    Reports drag = mouse.move(130, 768);
    ASSERT_EQ(drag.size(), 1u);
    expectReport(drag[0], TouchPhase::Moved, {{kOne, {130, 0}}});

    Reports up = mouse.release(140, 700);
    ASSERT_EQ(up.size(), 1u);
    expectReport(up[0], TouchPhase::Ended, {{kOne, {140, 68}}});
    EXPECT_FALSE(mouse.isDown());
    EXPECT_TRUE(mouse.release(140, 700).empty()) << "a second release ends nothing";
}

TEST(MouseFingers, ModifierPressAddsAFingerMirroredAroundTheCentre)
{
    MouseFingers mouse = window();
    Reports down = mouse.press(600, 300, true);
    ASSERT_EQ(down.size(), 2u);
    expectReport(down[0], TouchPhase::Began, {{kOne, {600, 468}}});
    expectReport(down[1], TouchPhase::Began, {{kTwo, {424, 300}}});

    Reports pinch = mouse.move(700, 250);
    ASSERT_EQ(pinch.size(), 1u);
    expectReport(pinch[0], TouchPhase::Moved, {{kOne, {700, 518}}, {kTwo, {324, 250}}});

    Reports up = mouse.release(700, 250);
    ASSERT_EQ(up.size(), 1u);
    expectReport(up[0], TouchPhase::Ended, {{kOne, {700, 518}}, {kTwo, {324, 250}}});
}

// A window minimised or left with the button held never hears the release: both
// fingers must end there, or the page keeps a phantom finger (a pinch that never stops).
TEST(MouseFingers, LostReleaseCancelsBothFingers)
{
    MouseFingers mouse = window();
    EXPECT_TRUE(mouse.cancel().empty()) << "nothing to cancel";

    mouse.press(600, 300, true);
    mouse.move(620, 310);
    Reports gone = mouse.cancel();
    ASSERT_EQ(gone.size(), 1u);
    expectReport(gone[0], TouchPhase::Cancelled, {{kOne, {620, 458}}, {kTwo, {404, 310}}});
    EXPECT_FALSE(mouse.isDown());
    EXPECT_TRUE(mouse.move(630, 310).empty());
    EXPECT_TRUE(mouse.release(630, 310).empty());

    // When the platform loses the release without telling, the next press cleans up first.
    mouse.press(600, 300, true);
    Reports again = mouse.press(50, 60, false);
    ASSERT_EQ(again.size(), 2u);
    expectReport(again[0], TouchPhase::Cancelled, {{kOne, {600, 468}}, {kTwo, {424, 300}}});
    expectReport(again[1], TouchPhase::Began, {{kOne, {50, 708}}});
    Reports up = mouse.release(50, 60);
    ASSERT_EQ(up.size(), 1u);
    expectReport(up[0], TouchPhase::Ended, {{kOne, {50, 708}}});
}

// After a release lost while the window was away, the platform believes the button
// still held and drops the next press: its finger must land all the same.
TEST(MouseFingers, PressSwallowedByThePlatformStillLands)
{
    MouseFingers tap = window();
    tap.swallowsNextPress();
    EXPECT_TRUE(tap.move(10, 10, false, false).empty()) << "hovering before the press";
    Reports lifted = tap.release(182, 143);
    ASSERT_EQ(lifted.size(), 2u);
    expectReport(lifted[0], TouchPhase::Began, {{kOne, {182, 625}}});
    expectReport(lifted[1], TouchPhase::Ended, {{kOne, {182, 625}}});
    EXPECT_TRUE(tap.release(182, 143).empty()) << "only the one swallowed press";

    MouseFingers drag = window();
    drag.swallowsNextPress();
    Reports landed = drag.move(700, 368, true, true);
    ASSERT_EQ(landed.size(), 2u);
    expectReport(landed[0], TouchPhase::Began, {{kOne, {700, 400}}});
    expectReport(landed[1], TouchPhase::Began, {{kTwo, {324, 368}}});
    EXPECT_FALSE(drag.awaitsSwallowedPress());
    Reports up = drag.release(400, 368);
    ASSERT_EQ(up.size(), 1u);
    expectReport(up[0], TouchPhase::Ended, {{kOne, {400, 400}}, {kTwo, {624, 368}}});

    MouseFingers real = window();
    real.swallowsNextPress();
    Reports pressed = real.press(5, 758, false);
    ASSERT_EQ(pressed.size(), 1u) << "a press the platform did report";
    EXPECT_FALSE(real.awaitsSwallowedPress());
}

}  // namespace
