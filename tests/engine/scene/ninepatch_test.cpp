#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/NinePatchSprite.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

constexpr Pixel4 kBlack{0, 0, 0, 255};

/// Cap sizes of a picture: pixels of the left, top, right and bottom bands.
struct Caps {
    int left, top, right, bottom;
};

/// Which band (0, 1 = middle, 2) position `p` of a side of `length` with caps `start`, `end` falls in.
int bandOf(int p, int length, int start, int end) { return p < start ? 0 : p >= length - end ? 2 : 1; }

/// The middle and edge cells are one colour each, so their stretch can be checked at any pixel;
/// every corner pixel is different, so a corner that moves, scales or flips by one pixel shows.
Pixel4 cellColour(int column, int row) { return {uint8_t(40 + 60 * column), uint8_t(40 + 60 * row), 200, 255}; }

Image picture(int width, int height, Caps caps)
{
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int column = bandOf(x, width, caps.left, caps.right), row = bandOf(y, height, caps.top, caps.bottom);
            Pixel4 p = column != 1 && row != 1 ? Pixel4{uint8_t(10 + 17 * x), uint8_t(10 + 17 * y), uint8_t(30 * (column + row)), 255}
                                               : cellColour(column, row);
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    }
    Image image;
    image.initWithPixels(width, height, std::move(bytes));
    return image;
}

class NinePatchPixels : public RenderFixture {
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

    Image frameOf(Node* node)
    {
        renderer().beginFrame();
        renderer().clear({0, 0, 0, 1});
        node->visit(renderer(), Affine2::identity());
        return render();
    }

    std::optional<testsupport::GameHarness> game_;
};

TEST_F(NinePatchPixels, CornersKeepTheirPixelsWhileEdgesAndCentreStretch)
{
    struct Case {
        const char* name;
        Caps caps;
        Rect2 insets;  // as passed; zero for the default thirds
        Size2 size;
    };
    const Case cases[] = {
        {"default thirds, stretched both ways", {4, 4, 4, 4}, {}, {40, 30}},
        {"default thirds, own size", {4, 4, 4, 4}, {}, {12, 12}},
        {"default thirds, only taller", {4, 4, 4, 4}, {}, {12, 50}},
        {"uneven insets", {2, 3, 5, 1}, {2, 3, 5, 8}, {50, 20}},
    };
    const Point2 origin{5, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image source = picture(12, 12, c.caps);
        RefPtr<Texture2D> texture = Texture2D::createWithImage(source, TextureFilter::Nearest);
        NinePatchSprite* patch = NinePatchSprite::createWithTexture(texture.get(), {}, c.insets);
        ASSERT_TRUE(patch);
        EXPECT_EQ(patch->getContentSize(), Size2(12, 12));
        patch->setAnchorPoint({0, 0});
        patch->setPosition(origin);
        patch->setContentSize(c.size);
        Image frame = frameOf(patch);
        EXPECT_EQ(renderer().stats().batches, 1u);
        EXPECT_EQ(renderer().stats().drawCalls, 1u);

        const int w = int(c.size.width), h = int(c.size.height);
        const int left = int(origin.x), top = kSize - int(origin.y) - h;  // the box's top-left, rows from the top
        int misses = 0;
        std::ostringstream first;
        for (int y = -1; y <= h; ++y) {
            for (int x = -1; x <= w; ++x) {
                Pixel4 expected = kBlack;
                if (x >= 0 && y >= 0 && x < w && y < h) {
                    int column = bandOf(x, w, c.caps.left, c.caps.right), row = bandOf(y, h, c.caps.top, c.caps.bottom);
                    int sx = column == 0 ? x : 12 - (w - x), sy = row == 0 ? y : 12 - (h - y);
                    expected = column != 1 && row != 1 ? source.pixel(sx, sy) : cellColour(column, row);
                }
                Pixel4 got = frame.pixel(left + x, top + y);
                if (got != expected && ++misses <= 5) first << " (" << x << "," << y << ") got " << got << " expected " << expected;
            }
        }
        EXPECT_EQ(misses, 0) << first.str();
    }
}

TEST_F(NinePatchPixels, ShrunkBelowItsCornersStaysInsideItsBox)
{
    RefPtr<Texture2D> texture = Texture2D::createWithImage(picture(12, 12, {4, 4, 4, 4}), TextureFilter::Nearest);
    NinePatchSprite* patch = NinePatchSprite::createWithTexture(texture.get());
    ASSERT_TRUE(patch);
    patch->setAnchorPoint({0, 0});
    patch->setPosition(10, 10);
    patch->setContentSize({6, 3});
    Image frame = frameOf(patch);
    for (int y = 8; y < 15; ++y) {
        for (int x = 8; x < 18; ++x) {
            bool inside = x >= 10 && x < 16 && y >= 10 && y < 13;
            EXPECT_EQ(at(frame, x, y).a, 255);
            EXPECT_EQ(at(frame, x, y) != kBlack, inside) << x << "," << y;
        }
    }
    // Nothing at all, and nothing drawn.
    patch->setContentSize({0, 0});
    frameOf(patch);
    EXPECT_EQ(renderer().stats().quads, 0u);
}

TEST_F(NinePatchPixels, TintAndOpacityApplyAsOnSprites)
{
    RefPtr<Texture2D> texture = Texture2D::createWithImage(picture(12, 12, {4, 4, 4, 4}), TextureFilter::Nearest);
    NinePatchSprite* patch = NinePatchSprite::createWithTexture(texture.get());
    ASSERT_TRUE(patch);
    patch->setPosition(32, 32);
    patch->setContentSize({30, 30});
    patch->setColor({255, 0, 255});
    patch->setOpacity(128);
    Pixel4 centre = cellColour(1, 1);
    Pixel4 expected{uint8_t(centre.r * 128 / 255), 0, uint8_t(centre.b * 128 / 255), 255};
    Pixel4 got = at(frameOf(patch), 32, 32);
    EXPECT_TRUE(near(got, expected, 2)) << got << " expected " << expected;

    patch->setOpacity(0);
    frameOf(patch);
    EXPECT_EQ(renderer().stats().quads, 0u);
}

TEST_F(NinePatchPixels, PicturesFromFilesAndGarbageInsets)
{
    NinePatchSprite* cell = NinePatchSprite::create("cella_info.png");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->getContentSize(), Size2(200, 200));
    EXPECT_EQ(cell->getCapInsets(), Rect2(200 / 3.f, 200 / 3.f, 200 / 3.f, 200 / 3.f));
    EXPECT_EQ(NinePatchSprite::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(NinePatchSprite::createWithTexture(nullptr), nullptr);

    const float nan = std::nanf("");
    struct Case {
        Rect2 insets;
        Rect2 kept;
    };
    const Case cases[] = {
        {{-5, -5, 500, 500}, {0, 0, 200, 200}},
        {{150, 190, 100, 100}, {150, 190, 50, 10}},
        {{nan, 20, nan, 30}, {0, 20, 0, 30}},
        {{300, 300, 10, 10}, {200, 200, 0, 0}},
    };
    for (const Case& c : cases) {
        cell->setCapInsets(c.insets);
        EXPECT_EQ(cell->getCapInsets(), c.kept);
        cell->setContentSize({nan, 40});
        EXPECT_EQ(cell->getContentSize(), Size2(0, 40));
        cell->setContentSize({60, 50});
        frameOf(cell);  // draws whatever the insets leave, without faults
    }
}

}  // namespace
