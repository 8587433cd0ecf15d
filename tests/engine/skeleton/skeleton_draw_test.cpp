// The logo as it reaches the screen.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using namespace engine;

bool isInk(Pixel4 p) { return p.r > 16 || p.g > 16 || p.b > 16; }

TEST_F(SkeletonPixels, LogoDrawsInkOnlyInsideItsBoundingBox)
{
    Scene* scene = Scene::create();
    SkeletonNode* logo = SkeletonNode::create("LogoSpine.json", "LogoSpine.atlas");
    ASSERT_NE(logo, nullptr);
    // Placed as the splash places it.
    logo->setScale(kHeight / 532.f * 0.4f);
    logo->setPosition(0.5f * kWidth, 0.4f * kHeight);
    scene->addChild(logo, 1);
    game().run(scene);
    ASSERT_TRUE(logo->setAnimation(0, "animation", false));
    game().step(logo->getCurrentAnimationDuration(0) + 0.1);
    EXPECT_EQ(renderer().stats().batches, 1u) << "one batch for every slot";
    EXPECT_EQ(renderer().stats().quads, logo->getSkeletonData().slots.size());

    Image frame = renderer().readFrame();
    Rect2 box = logo->getBoundingBox();
    int inside = 0, outside = 0, insideArea = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool ink = isInk(frame.pixel(x, kHeight - 1 - y));
            Point2 centre{x + 0.5f, y + 0.5f};
            bool in = box.containsPoint(centre);
            // A pixel's width of slack for the filtered edge.
            bool near = Rect2{box.origin - Point2{1.f, 1.f}, Size2{box.size.width + 2.f, box.size.height + 2.f}}
                            .containsPoint(centre);
            if (in) ++insideArea;
            if (ink && in) ++inside;
            if (ink && !near) ++outside;
        }
    }
    ASSERT_GT(insideArea, 1000);
    EXPECT_GT(inside, insideArea / 5) << "the logo covers a good part of its box";
    EXPECT_EQ(outside, 0);

    logo->setOpacity(0);
    game().frames(1);
    Image faded = renderer().readFrame();
    int left = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) left += isInk(faded.pixel(x, y));
    }
    EXPECT_EQ(left, 0) << "opacity 0 draws nothing";
}

}  // namespace
