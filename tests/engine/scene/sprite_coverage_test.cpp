#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/TexelCoverage.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestImages.h"

namespace {

using namespace engine;
using namespace testsupport;

/// Big enough for sprites the size of a page's layers (small ones are drawn whole).
class SpriteCoverage : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override
    {
        REQUIRE_RENDERER(device_, true, kWidth, kHeight);
        game_.emplace();
        Director::getInstance()->setRenderer(device_.renderer.get());
    }
    void TearDown() override
    {
        game_.reset();
        AutoreleasePool::instance().drain();
        device_.reset();
    }

    /// The frame and the pixels its quads covered.
    std::pair<Image, double> draw(Node* root)
    {
        Renderer& r = *device_.renderer;
        r.setCountingPixels(true);
        r.beginFrame();
        r.clear({0.1f, 0.3f, 0.2f, 1.f});
        root->visit(r, Affine2::identity());
        const double pixels = r.stats().pixels;
        Image frame = device_.frame();
        r.setCountingPixels(false);
        return {std::move(frame), pixels};
    }

    testsupport::TestRenderer device_;
    std::optional<GameHarness> game_;
};

/// Stage wings: an opaque striped pelmet and a soft ground band, a leaf, the rest empty.
Image wings()
{
    Image image = imageOf(300, 200, [](int x, int y) {
        if (y < 30) return (x / 7) % 2 ? kRed : Pixel4{250, 240, 200, 255};
        if (y >= 180) return Pixel4{uint8_t(150 + y - 180), 120, 60, uint8_t(200 + (x % 50))};
        if (x < 40 && y > 90 && y < 120) return Pixel4{20, uint8_t(100 + x), 20, uint8_t(60 + 4 * x)};
        return kClear;
    });
    image.premultiplyAlpha();
    return image;
}

/// A panel: a rounded card of a gradient.
Image panel()
{
    Image image = imageOf(240, 180, [](int x, int y) {
        const int dx = std::max({0, 12 - x, x - 227}), dy = std::max({0, 12 - y, y - 167});
        if (dx * dx + dy * dy > 144) return kClear;
        return Pixel4{uint8_t(100 + x / 2), uint8_t(60 + y), 200, 255};
    });
    image.premultiplyAlpha();
    return image;
}

/// A texture of `image`, told or not where it draws.
RefPtr<Texture2D> textureOf(Image image, bool withCoverage)
{
    image.setCoverage(withCoverage ? TexelCoverage::of(image) : nullptr);
    return RefPtr<Texture2D>(Texture2D::createWithImage(image, TextureFilter::Linear));
}

}  // namespace

TEST_F(SpriteCoverage, LayersDrawTheSamePixelsThroughTheirCoverageAndFillFewer)
{
    // The menu's shape of things: a patterned background, wings scaled down over it, a
    // translucent veil, a panel over them, a child on the panel; turned frames and flips too.
    auto scene = [&](bool withCoverage) {
        Node* root = Node::create();
        Sprite* back = Sprite::createWithTexture(textureOf(imageOf(64, 48, [](int x, int y) {
            return Pixel4{uint8_t(x * 4), uint8_t(y * 5), uint8_t((x + y) * 2), 255};
        }), withCoverage).get());
        back->setAnchorPoint({0, 0});
        back->setScale(kWidth / 64.f, kHeight / 48.f);
        root->addChild(back);
        RefPtr<Texture2D> wingsTexture = textureOf(wings(), withCoverage);
        Sprite* left = Sprite::createWithTexture(wingsTexture.get());
        left->setAnchorPoint({0, 0});
        left->setScale(kWidth / 300.f * 0.667f, kHeight / 200.f * 0.71f);
        left->setPosition(3.3f, 1.7f);
        root->addChild(left);
        Sprite* mirrored = Sprite::createWithTexture(wingsTexture.get());
        mirrored->setFlippedX(true);
        mirrored->setFlippedY(true);
        mirrored->setScale(1.1f);
        mirrored->setPosition(170.4f, 130.6f);
        root->addChild(mirrored);
        // The right half of the wings, stored turned on its side as a packer does.
        Sprite* turned = Sprite::createWithTexture(wingsTexture.get(), Rect2{150, 0, 200, 150}, true);
        turned->setPosition(200.f, 100.f);
        root->addChild(turned);
        Sprite* veil = Sprite::createWithTexture(textureOf(imageOf(8, 8, [](int, int) {
            return Pixel4{0, 0, 0, 100};
        }), withCoverage).get());
        veil->setAnchorPoint({0, 0});
        veil->setScale(kWidth / 8.f, kHeight / 8.f);
        root->addChild(veil);
        Sprite* card = Sprite::createWithTexture(textureOf(panel(), withCoverage).get());
        card->setPosition(kWidth / 2.f + 0.4f, kHeight / 2.f - 0.3f);
        card->setScale(1.23f);
        root->addChild(card);
        Sprite* onCard = Sprite::createWithTexture(wingsTexture.get());
        onCard->setScale(0.3f);
        onCard->setPosition(80.f, 60.f);
        card->addChild(onCard);
        return root;
    };
    RefPtr<Node> plainScene = scene(false), trimmedScene = scene(true);
    const auto [plain, plainPixels] = draw(plainScene.get());
    const auto [trimmed, trimmedPixels] = draw(trimmedScene.get());
    ASSERT_EQ(plain.byteSize(), trimmed.byteSize());
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) differing += !(plain.pixel(x, y) == trimmed.pixel(x, y));
    }
    EXPECT_EQ(differing, 0);
    EXPECT_LT(trimmedPixels, 0.75 * plainPixels) << plainPixels << " before";
}

TEST_F(SpriteCoverage, WhatMayShowThroughIsDrawnWholeAndHidesNothing)
{
    // Each sprite at 0.75, alone or over a background filling the target.
    RefPtr<Texture2D> wingsTexture = textureOf(wings(), true);
    RefPtr<Texture2D> panelTexture = textureOf(panel(), true);
    const double scaled = 0.75 * 0.75, background = double(kWidth) * kHeight;
    const double wingsWhole = 300.0 * 200.0 * scaled;
    const double wingsDrawn = double(wingsTexture->coverage()->drawnArea()) * scaled;
    const double card = 240.0 * 180.0 * scaled;
    // Its opaque texels, a texel in from every side.
    const TexelRect& opaque = panelTexture->coverage()->opaque();
    ASSERT_GT(opaque.area(), 200L * 150L);
    const double hidden = (opaque.width - 2.0) * (opaque.height - 2.0) * scaled;
    struct Case {
        const char* what;
        Texture2D* texture;
        void (*set)(Sprite*);
        bool overBackground;
        double expected;
    };
    const Case cases[] = {
        {"plain wings are trimmed", wingsTexture.get(), [](Sprite*) {}, false, wingsDrawn},
        {"turned", wingsTexture.get(), [](Sprite* s) { s->setRotation(90.f); }, false, wingsWhole},
        {"replacing the target", wingsTexture.get(), [](Sprite* s) { s->setBlendFunc(BlendFunc::disabled()); }, false,
         wingsWhole},
        {"an opaque card hides what it covers", panelTexture.get(), [](Sprite*) {}, true,
         background - hidden + card},
        {"a card at half opacity hides nothing", panelTexture.get(), [](Sprite* s) { s->setOpacity(128); }, true,
         background + card},
    };
    for (const Case& c : cases) {
        RefPtr<Node> root = Node::create();
        if (c.overBackground) {
            Sprite* under = Sprite::createWithTexture(textureOf(imageOf(4, 4, [](int, int) { return kBlue; }), true).get());
            under->setAnchorPoint({0, 0});
            under->setScale(kWidth / 4.f, kHeight / 4.f);
            root->addChild(under);
        }
        Sprite* sprite = Sprite::createWithTexture(c.texture);
        sprite->setPosition(160.f, 120.f);
        sprite->setScale(0.75f);
        c.set(sprite);
        root->addChild(sprite);
        // Boxes of whole pixels around each piece: within a few rows and columns of it.
        EXPECT_NEAR(draw(root.get()).second, c.expected, 0.03 * c.expected) << c.what;
    }
}
