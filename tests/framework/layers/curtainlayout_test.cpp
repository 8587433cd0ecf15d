// The ratio suffix and the curtains' design size, scale and positions: pure arithmetic.
#include <gtest/gtest.h>

#include "framework/layers/CurtainLayout.h"
#include "framework/layers/ScreenRatio.h"

namespace {

using engine::Size2;

TEST(ScreenRatio, BandsPickTheSuffixAndTheDesignSizeForEitherOrientation)
{
    struct Case {
        Size2 screen;
        const char* suffix;
        Size2 design;
    };
    const Case cases[] = {
        {{1024, 768}, "_4_3", {1024, 768}},     // 1.333
        {{1429, 1000}, "_4_3", {1024, 768}},    // just below 1.43
        {{1430, 1000}, "_16_10", {960, 640}},   // 1.43 itself
        {{960, 640}, "_16_10", {960, 640}},     // 1.5
        {{1690, 1000}, "_16_9", {1136, 640}},   // 1.69
        {{1136, 640}, "_16_9", {1136, 640}},    // 1.775
        {{1919, 1000}, "_16_9", {1136, 640}},   // just below 1.92
        {{1920, 1000}, "_18_9", {2048, 976}},   // 1.92
        {{2048, 976}, "_18_9", {2048, 976}},    // 2.098
        {{768, 1024}, "_4_3", {1024, 768}},     // held upright: the longer side still leads
        {{0, 0}, "_4_3", {1024, 768}},          // no window yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        EXPECT_EQ(dunedig::screenRatioSuffix(c.screen), c.suffix);
        EXPECT_EQ(dunedig::curtainDesignSize(c.screen), c.design);
    }
}

TEST(CurtainLayout, HalvesFitTheDesignHeightAndCloseOverTheirSideOfTheScreen)
{
    // A 2048 x 976 screen with a picture drawn 700 x 1952 (twice the design height).
    dunedig::CurtainLayout l = dunedig::computeCurtainLayout({2048, 976}, {700, 1952});
    EXPECT_FLOAT_EQ(l.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(l.scaleY, 0.5f);
    EXPECT_EQ(l.leftOpen, engine::Point2(0, 0));
    EXPECT_EQ(l.leftClosed, engine::Point2(350, 0));
    EXPECT_EQ(l.rightOpen, engine::Point2(2048, 0));
    EXPECT_EQ(l.rightClosed, engine::Point2(1698, 0));

    // A 4:3 screen twice the design size: the width stretches by W / dw, the height by H / dh.
    l = dunedig::computeCurtainLayout({2048, 1536}, {400, 768});
    EXPECT_FLOAT_EQ(l.scaleX, 2.f);
    EXPECT_FLOAT_EQ(l.scaleY, 2.f);
    EXPECT_EQ(l.leftClosed, engine::Point2(800, 0));

    // A picture with no height leaves the scale alone instead of dividing by zero.
    l = dunedig::computeCurtainLayout({1024, 768}, {0, 0});
    EXPECT_FLOAT_EQ(l.scaleX, 1.f);
    EXPECT_EQ(l.rightClosed, engine::Point2(1024, 0));
}

}  // namespace
