// The view's arithmetic on a 1024x768 screen with the map at scale 0.5 (box 2048x1024,
// border 25 screen pixels): where a pushed map stops, where a glide may aim, how a
// pinch step changes the zoom, and the glide of a released map.

#include <gtest/gtest.h>

#include "pages/map/MapInertia.h"
#include "pages/map/MapView.h"

namespace {

using dunedig::MapInertia;
using engine::Point2;
namespace mapview = dunedig::mapview;

constexpr engine::Size2 kScreen{1024.f, 768.f};
constexpr engine::Size2 kBox{2048.f, 1024.f};
constexpr float kScale = 0.5f;

struct ClampCase {
    const char* name;
    Point2 pushedTo;
    Point2 stopsAt;
    Point2 overshoot;
};

TEST(MapViewTest, APushedMapShowsAtMostItsBorderOnEverySide)
{
    // Resting range: x in [-1024 + 25 .. -25] hides the border, y in [768 + 25 .. 1024 - 25].
    const ClampCase cases[] = {
        {"resting, no border", {-100.f, 900.f}, {-100.f, 900.f}, {0.f, 0.f}},
        {"left border half out", {-12.5f, 900.f}, {-12.5f, 900.f}, {-12.5f, 0.f}},
        {"left border whole", {0.f, 900.f}, {0.f, 900.f}, {-25.f, 0.f}},
        {"past the left edge", {300.f, 900.f}, {0.f, 900.f}, {-25.f, 0.f}},
        {"past the right edge", {-1500.f, 900.f}, {-1024.f, 900.f}, {25.f, 0.f}},
        {"right border partly", {-1014.f, 900.f}, {-1014.f, 900.f}, {15.f, 0.f}},
        {"past the top edge", {-100.f, 500.f}, {-100.f, 768.f}, {0.f, 25.f}},
        {"top border partly", {-100.f, 783.f}, {-100.f, 783.f}, {0.f, 10.f}},
        {"past the bottom edge", {-100.f, 1400.f}, {-100.f, 1024.f}, {0.f, -25.f}},
        {"past a corner", {200.f, 300.f}, {0.f, 768.f}, {-25.f, 25.f}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        const mapview::Clamped got = mapview::clampWithBorder(c.pushedTo, kBox, kScale, kScreen);
        EXPECT_FLOAT_EQ(got.position.x, c.stopsAt.x);
        EXPECT_FLOAT_EQ(got.position.y, c.stopsAt.y);
        EXPECT_FLOAT_EQ(got.overshoot.x, c.overshoot.x);
        EXPECT_FLOAT_EQ(got.overshoot.y, c.overshoot.y);
    }
}

TEST(MapViewTest, AGlideTargetKeepsEveryScreenEdgeOnThePicture)
{
    EXPECT_EQ(mapview::clampToPicture({40.f, 900.f}, kBox, kScreen), (Point2{0.f, 900.f}));
    EXPECT_EQ(mapview::clampToPicture({-1300.f, 900.f}, kBox, kScreen), (Point2{-1024.f, 900.f}));
    EXPECT_EQ(mapview::clampToPicture({-10.f, 600.f}, kBox, kScreen), (Point2{-10.f, 768.f}));
    EXPECT_EQ(mapview::clampToPicture({-10.f, 1100.f}, kBox, kScreen), (Point2{-10.f, 1024.f}));
    // Centring the picture's middle puts it at the screen's middle.
    const Point2 centred = mapview::centreOn({2048.f, 1024.f}, kBox, kScale, kScreen);
    EXPECT_EQ(centred, (Point2{512.f - 1024.f, 384.f + 1024.f - 512.f}));
}

TEST(MapViewTest, PinchStepsStayBetweenTheMinimumZoomAndTwiceIt)
{
    const float minZoom = mapview::minimumZoom(768.f, 2048.f);
    EXPECT_FLOAT_EQ(minZoom, 768.f / 2048.f * 1.1f);
    struct Case {
        const char* name;
        float scale, growth, expected;
    };
    const float W = kScreen.width;
    const float k = 30.f / (W / 1.5f);
    const Case cases[] = {
        {"no change", 0.5f, 0.f, 0.5f},
        {"spread", 0.5f, 30.f, 0.5f * (1.f + k)},
        {"squeeze", 0.5f, -30.f, 0.5f / (1.f + k)},
        {"jump of a fifth of the width ignored", 0.5f, W / 5.f, 0.5f},
        {"jump inwards ignored", 0.5f, -W / 5.f, 0.5f},
        {"spread past twice the minimum leaves the zoom", 2.f * minZoom * 0.99f, 30.f, 2.f * minZoom * 0.99f},
        {"squeeze below the minimum stops at it", minZoom * 1.01f, -30.f, minZoom},
        {"squeeze at the minimum stays", minZoom, -30.f, minZoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(mapview::pinchZoom(c.scale, c.growth, W, minZoom), c.expected);
    }
    EXPECT_EQ(mapview::minimumZoom(768.f, 0.f), 0.f);
}

TEST(MapInertiaTest, ReleasedMapKeepsGoingAtAtMost1500PixelsASecondLosingATenthEachFrame)
{
    MapInertia& inertia = MapInertia::shared();
    inertia.resetForTesting();
    const float dt = 1.f / 60.f;
    inertia.track({0.f, 0.f}, dt);
    inertia.track({-100.f, 0.f}, dt);  // 6000 px/s to the left
    EXPECT_FLOAT_EQ(inertia.speed(), 6000.f);
    EXPECT_EQ(inertia.direction(), (Point2{-1.f, 0.f}));

    Point2 step = inertia.glide(dt, {0.f, 0.f});
    EXPECT_FLOAT_EQ(step.x, -1500.f * dt);
    for (int frame = 1; frame < 10; ++frame) {
        const Point2 next = inertia.glide(dt, {0.f, 0.f});
        EXPECT_NEAR(next.x / step.x, 0.9f, 1e-5f) << "frame " << frame;
        step = next;
    }

    // A still frame or a frame without time keeps the direction and never divides by zero.
    inertia.track({-100.f, 0.f}, dt);
    EXPECT_EQ(inertia.speed(), 0.f);
    EXPECT_EQ(inertia.direction(), (Point2{-1.f, 0.f}));
    inertia.track({-50.f, 0.f}, 0.f);
    EXPECT_EQ(inertia.speed(), 0.f);

    // A showing border adds a pull of overshoot / |(50, 50)| * 6 a frame.
    const Point2 pull = inertia.glide(dt, {-25.f, 10.f});
    EXPECT_NEAR(pull.x, -25.f * 6.f / std::hypot(50.f, 50.f), 1e-4f);
    EXPECT_NEAR(pull.y, 10.f * 6.f / std::hypot(50.f, 50.f), 1e-4f);
    inertia.resetForTesting();
}

}  // namespace
