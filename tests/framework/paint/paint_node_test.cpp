// The paint node's strokes and brushes, and the masked node's layer, on the headless game
// with real GL: which stamps a stroke leaves, and which pixels rubber stamps wipe out.

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "framework/paint/VORLA_MaskedPaintNode.h"
#include "framework/paint/VORLA_PaintNode.h"
#include "tests/support/GlGameTest.h"
#include "tests/support/TestImages.h"

namespace {

using namespace engine;
using dunedig::VORLA_MaskedPaintNode;
using dunedig::VORLA_PaintNode;

class PaintNodeTest : public testsupport::GlGameTest {
protected:
    void SetUp() override
    {
        startGame({200.f, 120.f});
        if (IsSkipped() || HasFatalFailure()) return;
        scene = Scene::create();
        harness->run(scene);
        paint = VORLA_PaintNode::create();
        ASSERT_NE(paint, nullptr);
    }

    /// A touch as the dispatcher hands it over, at a window point.
    static RefPtr<Touch> touchAt(int id, Point2 at)
    {
        RefPtr<Touch> touch(new Touch(id, at));
        touch->release();
        return touch;
    }

    Scene* scene = nullptr;
    VORLA_PaintNode* paint = nullptr;
};

TEST_F(PaintNodeTest, ContinuousSegmentsStampEveryPixelStepUpToTheirEnd)
{
    struct Case {
        Point2 from, to;
        size_t stamps;
        Point2 second;  // the second stamp, when there is one
    };
    const Case cases[] = {
        {{0.f, 0.f}, {40.f, 0.f}, 10u, {4.f, 0.f}},
        {{10.f, 10.f}, {10.f, 23.f}, 3u, {10.f, 14.333f}},  // 13 px: 3 steps of 13/3
        {{5.f, 5.f}, {6.f, 5.f}, 1u, {}},                   // shorter than a step: its start only
        {{5.f, 5.f}, {5.f, 5.f}, 1u, {}},
    };
    for (const Case& c : cases) {
        paint->createLine(c.from, c.to);
        const std::vector<Point2>& stamps = paint->getPendingStamps();
        ASSERT_EQ(stamps.size(), c.stamps) << c.to.x << "," << c.to.y;
        EXPECT_EQ(stamps.front(), c.from);
        if (c.stamps > 1) {
            EXPECT_TRUE(stamps[1].fuzzyEquals(c.second, 1e-3f));
        }
        if (!(c.from == c.to)) {
            EXPECT_FALSE(stamps.back() == c.to) << "the end is the next segment's start";
        }
    }
}

TEST_F(PaintNodeTest, TapWithoutMovingLeavesOneStampWhereItLanded)
{
    RefPtr<Touch> touch = touchAt(3, {50.f, 60.f});
    EXPECT_TRUE(paint->onTouchBegan(touch.get(), nullptr));
    EXPECT_TRUE(paint->getPendingStamps().empty());
    paint->onTouchEnded(touch.get(), nullptr);
    ASSERT_EQ(paint->getPendingStamps().size(), 1u);
    EXPECT_EQ(paint->getPendingStamps()[0], Point2(50.f, 60.f));
}

TEST_F(PaintNodeTest, MovesFasterThanFramesStillLeaveAnUnbrokenTrail)
{
    scene->addChild(paint);
    harness->frames(1);
    RefPtr<Touch> touch = touchAt(0, {0.f, 50.f});
    paint->onTouchBegan(touch.get(), nullptr);
    std::vector<Point2> drawn;
    float x = 0.f;
    for (int frame = 0; frame < 4; ++frame) {
        // Three moves arrive within one frame; only the first after a draw is taken.
        for (int move = 0; move < 3; ++move) {
            x += 10.f;
            touch->moveTo({x, 50.f});
            paint->onTouchMoved(touch.get(), nullptr);
        }
        const std::vector<Point2>& pending = paint->getPendingStamps();
        drawn.insert(drawn.end(), pending.begin(), pending.end());
        harness->frames(1);
        EXPECT_TRUE(paint->getPendingStamps().empty()) << "each frame draws what waited";
    }
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), Point2(0.f, 50.f));
    // Gaps of a segment's length over its whole steps: never below the step, never twice it.
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_GE(drawn[i].x - drawn[i - 1].x, 4.f) << i;
        EXPECT_LE(drawn[i].x - drawn[i - 1].x, 5.01f) << i;
    }
    EXPECT_GT(drawn.back().x, 90.f) << "the trail reaches the last move taken";
}

TEST_F(PaintNodeTest, BrushSizesAndRubberFollowTheBrushSettings)
{
    paint->setBrushScale(0.5f);
    paint->setBrushPredefinedType(dunedig::VORLA_Brush_Type_1);
    paint->setBrushDimension(100.f);
    ASSERT_NE(paint->getBrushTexture(), nullptr);
    EXPECT_FLOAT_EQ(paint->getPointSize(), paint->getBrushTexture()->height() / 2.f);

    paint->setBrushRubber(true);
    paint->setBrushPredefinedType(dunedig::VORLA_Brush_Type_1);
    EXPECT_TRUE(paint->getBrushRubber()) << "the same picture keeps the rubber";
    EXPECT_EQ(paint->getPixelStep(), 4);
    paint->setBrushPredefinedType(dunedig::VORLA_Brush_Type_2);
    EXPECT_FALSE(paint->getBrushRubber()) << "another picture ends it";
    EXPECT_EQ(paint->getPixelStep(), 12);
    EXPECT_TRUE(paint->getRandomRotation());
    EXPECT_FLOAT_EQ(paint->getBrushDimension(), 25.f) << "the type resets the dimension to scale x 50";
    paint->setBrushPredefinedType(7);
    EXPECT_EQ(paint->getPixelStep(), 12) << "an unknown type changes nothing";
}

TEST_F(PaintNodeTest, TouchesOfIdTenAndAboveAreIgnored)
{
    RefPtr<Touch> far = touchAt(10, {20.f, 20.f});
    EXPECT_FALSE(paint->onTouchBegan(far.get(), nullptr));
    paint->onTouchEnded(far.get(), nullptr);
    EXPECT_TRUE(paint->getPendingStamps().empty());

    RefPtr<Touch> near = touchAt(9, {30.f, 30.f});
    ASSERT_TRUE(paint->onTouchBegan(near.get(), nullptr));
    far->moveTo({90.f, 90.f});
    paint->onTouchEnded(far.get(), nullptr);
    EXPECT_TRUE(paint->getPendingStamps().empty()) << "another touch's end is not this stroke's";
}

TEST_F(PaintNodeTest, TheStampBufferGrowsByHalfWhenFull)
{
    EXPECT_EQ(paint->getStampCapacity(), 64u);
    paint->createLine({0.f, 0.f}, {4.f * 65.f, 0.f});  // 65 stamps
    EXPECT_EQ(paint->getPendingStamps().size(), 65u);
    EXPECT_EQ(paint->getStampCapacity(), 64u + 32u + 1u);
}

TEST_F(PaintNodeTest, RubberStampsEraseTheLayerOnlyWhereTheBrushPassed)
{
    VORLA_MaskedPaintNode* layer = VORLA_MaskedPaintNode::create(true);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    layer->setDisableDispatcher(true);
    layer->setImageScale(0.25f);  // 32-pixel stamps from the 128-pixel brush
    layer->setImagePosition({9000.f, 9000.f});
    layer->setBrushPredefinedType(dunedig::VORLA_Brush_Type_1);
    layer->setBrushRubber(true);
    layer->setBrushDimension(100.f);
    const Image green = testsupport::imageOf(200, 120, [](int, int) { return testsupport::kGreen; });
    layer->renderScreenshot(&green);
    harness->frames(1);

    // A horizontal stroke at y = 60 from x = 40 to x = 120, one move a frame.
    RefPtr<Touch> touch = touchAt(0, {40.f, 60.f});
    layer->onTouchBegan(touch.get(), nullptr);
    for (float x = 50.f; x <= 120.f; x += 10.f) {
        harness->frames(1);
        touch->moveTo({x, 60.f});
        layer->onTouchMoved(touch.get(), nullptr);
    }
    harness->frames(1);
    layer->onTouchEnded(touch.get(), nullptr);
    harness->frames(1);

    const Image picture = layer->getRenderTexture()->newImage();
    ASSERT_EQ(picture.width(), 200);
    // Rows of the image run top-down; the stroke's window y of 60 is row 59.
    auto at = [&](int x, int y) { return picture.pixel(x, picture.height() - 1 - y); };
    for (int x : {45, 70, 100, 112}) EXPECT_LT(at(x, 60).a, 10) << "wiped at x " << x;
    for (auto [x, y] : {std::pair{10, 60}, {180, 60}, {80, 100}, {80, 20}, {150, 110}}) {
        EXPECT_EQ(at(x, y).a, 255) << "untouched at " << x << "," << y;
        EXPECT_EQ(at(x, y).g, 255) << x << "," << y;
    }

    // What the screen shows is the layer: where it was wiped the scene behind shows through.
    EXPECT_EQ(layer->getRenderTexture()->getParent(), layer);
}

TEST_F(PaintNodeTest, TheShownAreaDrawsThatPartOfTheLayerInPlaceAndNothingElse)
{
    VORLA_MaskedPaintNode* layer = VORLA_MaskedPaintNode::create(false);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    // Left half red, right half blue, so a shifted or flipped area would show.
    const Image halves = testsupport::imageOf(200, 120, [](int x, int y) {
        return y < 60 ? testsupport::kRed : x < 100 ? testsupport::kGreen : testsupport::kBlue;
    });
    layer->renderScreenshot(&halves);
    layer->setShownArea({50.5f, 20.f, 100.f, 70.f});  // window pixels, y up
    harness->frames(1);
    const Image frame = renderer->readFrame();
    auto at = [&](int x, int y) { return frame.pixel(x, frame.height() - 1 - y); };
    // Window y below 60 is the image's lower half (rows 60 and on): green left, blue right.
    EXPECT_EQ(at(60, 30), testsupport::kGreen);
    EXPECT_EQ(at(140, 30), testsupport::kBlue);
    EXPECT_EQ(at(60, 80), testsupport::kRed);
    for (auto [x, y] : {std::pair{20, 30}, {180, 30}, {100, 10}, {100, 100}}) {
        const Pixel4 p = at(x, y);
        EXPECT_TRUE(p != testsupport::kRed && p != testsupport::kGreen && p != testsupport::kBlue)
            << "nothing of the layer outside the area at " << x << "," << y;
    }
}

}  // namespace
