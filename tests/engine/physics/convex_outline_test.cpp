#include <gtest/gtest.h>

#include <box2d/b2_common.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/ConvexOutline.h"

namespace {

using namespace engine;

float signedArea(const std::vector<b2Vec2>& outline)
{
    float twice = 0.f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const b2Vec2& a = outline[i];
        const b2Vec2& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

std::vector<b2Vec2> regularPolygon(int corners, float radius)
{
    std::vector<b2Vec2> points;
    for (int i = 0; i < corners; ++i) {
        float a = 2.f * std::numbers::pi_v<float> * float(i) / float(corners);
        points.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

TEST(ConvexOutline, DegenerateVertexListsGiveNoOutline)
{
    const std::vector<std::vector<b2Vec2>> cases = {
        {},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},              // collinear
        {{0, 0}, {0, 0}, {0, 0}},                      // one point thrice
        {{0, 0}, {1, 0}, {0.0005f, 0.0005f}},          // two corners weld together
        {{0, 0}, {1, 0}, {0.5f, 0.00001f}},            // no area to speak of
        std::vector<b2Vec2>(1025, b2Vec2{0.f, 0.f}),   // far more than an editor polygon
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(convexOutline(cases[i]).empty()) << "case " << i;
}

TEST(ConvexOutline, ClockwiseOrConcaveInputBecomesItsCounterClockwiseHull)
{
    // Clockwise square with a notch and a duplicate corner.
    std::vector<b2Vec2> input = {{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}, {2, 0}};
    std::vector<b2Vec2> hull = convexOutline(input);
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_NEAR(signedArea(hull), 4.f, 1e-5f);
}

TEST(ConvexOutline, LargeOutlinesSplitIntoFansThatBox2DAcceptsAndCoverTheSameArea)
{
    for (int corners : {8, 9, 14, 20, 40}) {
        std::vector<b2Vec2> outline = convexOutline(regularPolygon(corners, 2.f));
        ASSERT_EQ(outline.size(), std::size_t(corners));
        auto pieces = splitConvexOutline(outline);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces.size() == 1, corners <= b2_maxPolygonVertices) << corners;
        float total = 0.f;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), std::size_t(b2_maxPolygonVertices));
            EXPECT_EQ(convexOutline(piece).size(), piece.size());  // still convex, nothing welded
            total += signedArea(piece);
        }
        EXPECT_NEAR(total, signedArea(outline), 1e-3f) << corners;
    }
}

}  // namespace
