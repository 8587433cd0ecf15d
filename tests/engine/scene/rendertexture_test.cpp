#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestImages.h"

namespace {

using namespace engine;
using namespace testsupport;

/// 8x8: red top-left, green top-right, blue bottom-left, white bottom-right.
RefPtr<Texture2D> quadrants()
{
    return Texture2D::createWithImage(
        imageOf(8, 8, [](int x, int y) { return y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite); }),
        TextureFilter::Nearest);
}

RefPtr<Texture2D> solid(Pixel4 p) { return Texture2D::createWithImage(imageOf(2, 2, [p](int, int) { return p; }), TextureFilter::Nearest); }

/// A sprite of `texture` with its bottom-left corner at `at`, `scale` times its size.
Sprite* placed(Texture2D* texture, Point2 at, float scale = 1.f)
{
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(at);
    sprite->setScale(scale);
    return sprite;
}

class RenderTexturePixels : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game_.emplace();
        Director::getInstance()->setRenderer(&renderer());
    }
    void TearDown() override
    {
        game_.reset();
        RenderFixture::TearDown();
    }

    /// One frame on the window: black, then `root`.
    Image frameOf(Node* root)
    {
        renderer().beginFrame();
        renderer().clear({0, 0, 0, 1}, true);
        root->visit(renderer(), Affine2::identity());
        return render();
    }

    /// Checks that `image` (rows top-down) shows the quadrants picture with its top-left pixel
    /// at (x, y), and `outside` one pixel beyond each of its edges.
    static void expectQuadrantsAt(const Image& image, int x, int y, Pixel4 outside)
    {
        EXPECT_EQ(image.pixel(x, y), kRed);
        EXPECT_EQ(image.pixel(x + 3, y + 3), kRed);
        EXPECT_EQ(image.pixel(x + 7, y), kGreen);
        EXPECT_EQ(image.pixel(x + 4, y + 3), kGreen);
        EXPECT_EQ(image.pixel(x, y + 7), kBlue);
        EXPECT_EQ(image.pixel(x + 3, y + 4), kBlue);
        EXPECT_EQ(image.pixel(x + 7, y + 7), kWhite);
        EXPECT_EQ(image.pixel(x + 4, y + 4), kWhite);
        EXPECT_EQ(image.pixel(x - 1, y + 2), outside);
        EXPECT_EQ(image.pixel(x + 8, y + 2), outside);
        EXPECT_EQ(image.pixel(x + 2, y - 1), outside);
        EXPECT_EQ(image.pixel(x + 2, y + 8), outside);
    }

    std::optional<testsupport::GameHarness> game_;
};

TEST_F(RenderTexturePixels, HoldsWhatWasDrawnReadsBackTopDownAndShowsUpright)
{
    RefPtr<Texture2D> picture = quadrants();
    // Not square, so that rows and columns cannot be mixed up unnoticed.
    RenderTexture* rt = RenderTexture::create(12, 10);
    ASSERT_TRUE(rt);
    RefPtr<Node> keep(rt);
    ASSERT_TRUE(rt->beginWithClear(0, 0, 1, 0.5f));
    ASSERT_TRUE(rt->drawNode(placed(picture.get(), {2, 1})));
    rt->end();

    Image image = rt->newImage();
    ASSERT_EQ(image.width(), 12);
    ASSERT_EQ(image.height(), 10);
    // Target pixel rows 1..8 counted from the bottom are image rows 8..1 from the top.
    const Pixel4 clearColour{0, 0, 255, 128};  // stored as given
    expectQuadrantsAt(image, 2, 1, clearColour);
    EXPECT_EQ(image.pixel(0, 0), clearColour);
    EXPECT_EQ(image.pixel(11, 9), clearColour);

    // Its sprite, centred on the node's position, shows the picture the right way up.
    rt->setPosition(32, 32);  // content box 26..38 x 27..37
    Image window = frameOf(rt);
    // Window rows counted from the top: the box's top row 36 is row 27.
    // The clear colour (0, 0, 1, 0.5) is not a premultiplied one: over black it blends to full blue.
    expectQuadrantsAt(window, 26 + 2, 63 - 36 + 1, kBlue);
    EXPECT_EQ(window.pixel(25, 30), kBlack);
    EXPECT_EQ(window.pixel(38, 30), kBlack);
}

TEST_F(RenderTexturePixels, DrawingOutsideAFrameSurvivesTheNextFrame)
{
    RefPtr<Texture2D> red = solid(kRed);
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_TRUE(rt);
    RefPtr<Node> keep(rt);
    // As an update or a touch handler would: no frame is being drawn.
    ASSERT_TRUE(rt->beginWithClear(0, 1, 0, 1));
    rt->drawNode(placed(red.get(), {0, 0}, 2.f));  // the bottom-left 4x4
    rt->end();

    rt->setAnchorPoint({0, 0});
    Image window = frameOf(rt);
    EXPECT_EQ(RenderFixture::at(window, 1, 1), kRed);
    EXPECT_EQ(RenderFixture::at(window, 3, 3), kRed);
    EXPECT_EQ(RenderFixture::at(window, 5, 1), kGreen);
    EXPECT_EQ(RenderFixture::at(window, 1, 5), kGreen);
    EXPECT_EQ(RenderFixture::at(window, 9, 1), kBlack);

    // clear() outside begin/end happens at once as well.
    rt->clear(0, 0, 1, 1);
    EXPECT_EQ(rt->newImage().pixel(1, 6), kBlue);
}

TEST_F(RenderTexturePixels, NestsInsideAnotherDuringAFrame)
{
    RefPtr<Texture2D> picture = quadrants();
    RefPtr<Texture2D> green = solid(kGreen);
    RefPtr<Texture2D> white = solid(kWhite);
    RenderTexture* outer = RenderTexture::create(20, 20);
    RenderTexture* inner = RenderTexture::create(8, 8);
    ASSERT_TRUE(outer && inner);
    RefPtr<Node> keepOuter(outer), keepInner(inner);

    renderer().beginFrame();
    renderer().clear({0, 0, 0, 1});
    // Window drawing queued before the render textures must stay where it was queued.
    placed(white.get(), {40, 40}, 2.f)->visit(renderer(), Affine2::identity());

    ASSERT_TRUE(outer->beginWithClear(0, 0, 1, 1));
    outer->drawNode(placed(green.get(), {0, 0}));  // 2x2 at the bottom-left, before the inner one
    ASSERT_TRUE(inner->beginWithClear(0, 0, 0, 0));
    EXPECT_FALSE(inner->begin());  // already begun
    inner->drawNode(placed(picture.get(), {0, 0}));
    inner->end();
    inner->setPosition(10, 10);  // its picture covers 6..14 of the outer texture
    outer->drawNode(inner);
    outer->drawNode(placed(green.get(), {18, 18}));  // after it, top-right
    outer->end();

    outer->setAnchorPoint({0, 0});
    outer->setPosition(4, 4);
    outer->visit(renderer(), Affine2::identity());
    Image window = render();

    Image picked = outer->newImage();
    expectQuadrantsAt(picked, 6, 6, kBlue);
    EXPECT_EQ(picked.pixel(0, 19), kGreen);
    EXPECT_EQ(picked.pixel(19, 0), kGreen);
    EXPECT_EQ(picked.pixel(2, 2), kBlue);
    EXPECT_EQ(inner->newImage().pixel(0, 0), kRed);

    EXPECT_EQ(RenderFixture::at(window, 42, 42), kWhite);
    EXPECT_EQ(RenderFixture::at(window, 4, 4), kGreen);
    EXPECT_EQ(RenderFixture::at(window, 10 + 0, 10 + 7), kRed);   // inner's top-left in the window
    EXPECT_EQ(RenderFixture::at(window, 10 + 7, 10 + 0), kWhite); // inner's bottom-right
    EXPECT_EQ(RenderFixture::at(window, 23, 23), kGreen);
    EXPECT_EQ(RenderFixture::at(window, 30, 10), kBlack);
}

TEST_F(RenderTexturePixels, StencilFillsAreExactAndLeaveColourAlone)
{
    RefPtr<Texture2D> red = solid(kRed);
    RenderTexture* rt = RenderTexture::create(4, 4, true);
    ASSERT_TRUE(rt);
    RefPtr<Node> keep(rt);
    ASSERT_TRUE(rt->hasDepthStencil());
    for (int value : {0, 5, 255}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(rt->beginWithClear(0, 0, 1, 1, 1.f, value));
        // Draws only where the stencil holds exactly `value`.
        StencilState equal;
        equal.enabled = true;
        equal.func = CompareFunc::Equal;
        equal.reference = uint8_t(value);
        equal.writeMask = 0;
        renderer().setStencil(equal);
        rt->drawNode(placed(red.get(), {0, 0}));
        equal.reference = uint8_t(value + 1);
        renderer().setStencil(equal);
        rt->drawNode(placed(red.get(), {2, 2}));
        renderer().setStencil({});
        rt->end();
        Image image = rt->newImage();
        EXPECT_EQ(image.pixel(0, 3), kRed);
        EXPECT_EQ(image.pixel(3, 0), kBlue);
    }
    // clearStencil outside begin/end: the colour stays, the stencil takes the value.
    rt->clearStencil(7);
    ASSERT_TRUE(rt->begin());
    StencilState seven;
    seven.enabled = true;
    seven.func = CompareFunc::Equal;
    seven.reference = 7;
    seven.writeMask = 0;
    renderer().setStencil(seven);
    rt->drawNode(placed(red.get(), {2, 2}));
    renderer().setStencil({});
    rt->end();
    Image image = rt->newImage();
    EXPECT_EQ(image.pixel(0, 3), kRed);
    EXPECT_EQ(image.pixel(3, 0), kRed);
    EXPECT_EQ(image.pixel(3, 3), kBlue);
}

TEST_F(RenderTexturePixels, RefusesBadSizesAndCallsOutOfOrder)
{
    for (auto size : {std::pair{0, 4}, {4, 0}, {-1, 4}, {Image::kMaxSide + 1, 1}}) {
        EXPECT_EQ(RenderTexture::create(size.first, size.second), nullptr) << size.first << "x" << size.second;
    }
    RenderTexture* rt = RenderTexture::create(2, 2);
    ASSERT_TRUE(rt);
    RefPtr<Node> keep(rt);
    EXPECT_FALSE(rt->drawNode(Node::create()));
    rt->end();  // not begun: nothing happens
    EXPECT_EQ(renderer().queuedCommandCount(), 0u);
    EXPECT_EQ(rt->newImage().pixel(1, 1), kClear);  // starts transparent

    // Without a renderer nothing can be drawn, and nothing breaks.
    Director::getInstance()->setRenderer(nullptr);
    EXPECT_FALSE(rt->begin());
    EXPECT_FALSE(rt->beginWithClear(1, 1, 1, 1));
    rt->clear(1, 0, 0, 1);
    EXPECT_TRUE(rt->newImage().empty());
}

}  // namespace
