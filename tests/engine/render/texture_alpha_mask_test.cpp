#include <gtest/gtest.h>

#include "engine/render/TextureAlphaMask.h"

using engine::Point2;
using engine::TextureAlphaMask;
using Texel = TextureAlphaMask::Texel;

namespace {

/// 4x2, top row first: empty, empty, solid, solid / empty, faint, solid, colour without alpha.
TextureAlphaMask fixture()
{
    const uint8_t rgba[] = {0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 2,   40, 0, 0, 255,
                            0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 200, 5, 0, 0, 0};
    return TextureAlphaMask(4, 2, rgba);
}

}  // namespace

TEST(TextureAlphaMask, TexelsAreEmptyFaintOrSolidAndClampedAtTheEdges)
{
    const TextureAlphaMask mask = fixture();
    EXPECT_EQ(mask.at(0, 0), Texel::Empty);
    EXPECT_EQ(mask.at(2, 0), Texel::Solid) << "an alpha of 2 is solid";
    EXPECT_EQ(mask.at(1, 1), Texel::Faint) << "an alpha of 1 is faint";
    EXPECT_EQ(mask.at(3, 1), Texel::Faint) << "colour without alpha still draws";
    EXPECT_EQ(mask.at(-5, -5), Texel::Empty);
    EXPECT_EQ(mask.at(9, 0), Texel::Solid);
}

TEST(TextureAlphaMask, AroundAPointLooksAtEveryTexelSamplingMayRead)
{
    const TextureAlphaMask mask = fixture();
    const struct {
        Point2 p;
        Texel expected;
        const char* why;
    } cases[] = {
        {{0.2f, 0.2f}, Texel::Empty, "in the corner: only the corner texel, clamped"},
        {{0.5f, 0.5f}, Texel::Faint, "on a texel's centre the neighbours on both sides count"},
        {{0.5f, 1.2f}, Texel::Faint, "between an empty texel and a faint one"},
        {{1.1f, 0.5f}, Texel::Faint, "the faint texel below is within reach"},
        {{3.5f, 0.3f}, Texel::Solid, "by the top edge, the solid texels of the top row alone"},
        {{3.5f, 1.0f}, Texel::Faint, "between the rows: the colour-only texel below counts"},
        {{2.5f, 0.3f}, Texel::Faint, "the empty texel at the left is within reach"},
        {{1.995f, 0.3f}, Texel::Faint, "a hair from the solid column's centre line reaches it"},
        {{0.f / 0.f, 0.5f}, Texel::Faint, "not a point"},
    };
    for (const auto& c : cases) EXPECT_EQ(mask.around(c.p), c.expected) << c.why;

    const uint8_t solid[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(TextureAlphaMask(2, 2, solid).around({1.3f, 0.7f}), Texel::Solid);
    EXPECT_EQ(TextureAlphaMask(2, 2, solid).around({-40.f, 90.f}), Texel::Solid) << "clamped like the texture";
}
