#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestImages.h"

namespace {

using namespace engine;
using namespace testsupport;

/// 16x16: an opaque disc on a transparent ground, ringed by a faint band whose left half lies
/// just at or below an alpha of 0.05 (12 / 255) and whose right half just above it (13 / 255).
Image discPicture()
{
    return imageOf(16, 16, [](int x, int y) {
        float r = std::hypot(x - 7.5f, y - 7.5f);
        uint8_t alpha = r <= 4.5f ? 255 : r <= 6.5f ? (x < 8 ? 12 : 13) : 0;
        return Pixel4{255, 255, 255, alpha};
    });
}

/// Where the disc picture sits in the window when its clipping node is at `origin`.
constexpr int kDiscX = 8, kDiscY = 8;

class ClippingPixels : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game_.emplace();
        Director::getInstance()->setRenderer(&renderer());
        disc_ = discPicture();
        discTexture_ = Texture2D::createWithImage(disc_, TextureFilter::Nearest);
        white_ = Texture2D::createWithImage(Image(2, 2, {255, 255, 255, 255}), TextureFilter::Nearest);
        ASSERT_TRUE(discTexture_ && white_);
    }
    void TearDown() override
    {
        discTexture_.reset();
        white_.reset();
        game_.reset();
        RenderFixture::TearDown();
    }

    /// A rectangle of one colour, bottom-left corner at its position.
    Sprite* box(Rect2 rect, Color3 color = Color3::white())
    {
        Sprite* sprite = Sprite::createWithTexture(white_.get());
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(rect.origin);
        sprite->setScale(rect.size.width / 2, rect.size.height / 2);
        sprite->setColor(color);
        return sprite;
    }
    Sprite* discStencil()
    {
        Sprite* sprite = Sprite::createWithTexture(discTexture_.get());
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(kDiscX, kDiscY);
        return sprite;
    }
    /// The window filled red through a clipping node.
    ClippingNode* redThrough(Node* stencil, bool inverted, float threshold = 1.f)
    {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setAlphaThreshold(threshold);
        clip->addChild(box({0, 0, kSize, kSize}, {255, 0, 0}));
        return clip;
    }

    Image frameOf(Node* root, Color4 clear = {0, 0, 1, 1})
    {
        renderer().beginFrame();
        renderer().clear(clear, true);
        root->visit(renderer(), Affine2::identity());
        return render();
    }

    /// Whether the disc picture, at `threshold` (1 = no alpha test), clips in at window pixel (x, y).
    bool discCovers(int x, int y, float threshold) const
    {
        int px = x - kDiscX, row = 15 - (y - kDiscY);
        if (px < 0 || px > 15 || row < 0 || row > 15) return false;
        return threshold >= 1.f || disc_.pixel(px, row).a > threshold * 255.f;
    }

    /// Compares every pixel of `got` (bottom-up addressing) with `expected`; lists the first misses.
    static void expectEveryPixel(const std::function<Pixel4(int, int)>& got,
                                 const std::function<Pixel4(int, int)>& expected)
    {
        int misses = 0;
        std::ostringstream first;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                Pixel4 g = got(x, y), e = expected(x, y);
                if (g == e) continue;
                if (++misses <= 5) first << " (" << x << "," << y << ") got " << g << " expected " << e << ";";
            }
        }
        EXPECT_EQ(misses, 0) << first.str();
    }

    std::optional<testsupport::GameHarness> game_;
    Image disc_;
    RefPtr<Texture2D> discTexture_;
    RefPtr<Texture2D> white_;
};

TEST_F(ClippingPixels, ShowsContentOnlyWhereTheStencilClipsIn)
{
    enum class Shape { Disc, EmptyNode, HiddenDisc, None };
    struct Case {
        const char* name;
        Shape shape;
        float threshold;
        bool inverted;
    };
    const Case cases[] = {
        {"opaque part at 0.05", Shape::Disc, 0.05f, false},
        {"inverted at 0.05", Shape::Disc, 0.05f, true},
        {"no alpha test: the whole picture's square", Shape::Disc, 1.f, false},
        {"any alpha above zero", Shape::Disc, 0.f, false},
        {"an empty stencil clips everything away", Shape::EmptyNode, 1.f, false},
        {"inverted empty stencil clips nothing", Shape::EmptyNode, 0.05f, true},
        {"a hidden stencil covers nothing", Shape::HiddenDisc, 0.05f, false},
        {"no stencil covers nothing", Shape::None, 1.f, false},
        {"inverted without stencil shows all", Shape::None, 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* stencil = nullptr;
        if (c.shape == Shape::Disc || c.shape == Shape::HiddenDisc) stencil = discStencil();
        if (c.shape == Shape::HiddenDisc) stencil->setVisible(false);
        if (c.shape == Shape::EmptyNode) stencil = Node::create();
        Node* root = Node::create();
        root->addChild(redThrough(stencil, c.inverted, c.threshold));
        root->addChild(box({60, 60, 4, 4}, {0, 255, 0}));  // drawn after: not clipped
        Image frame = frameOf(root);
        bool isDisc = c.shape == Shape::Disc;
        expectEveryPixel([&](int x, int y) { return at(frame, x, y); },
                         [&](int x, int y) {
                             if (x >= 60 && y >= 60) return kGreen;
                             bool shows = isDisc && discCovers(x, y, c.threshold);
                             return shows != c.inverted ? kRed : kBlue;
                         });
    }
}

TEST_F(ClippingPixels, TheStencilFollowsTheClippingNodesTransform)
{
    ClippingNode* clip = redThrough(discStencil(), false, 0.05f);
    clip->setPosition(20, 4);
    Node* root = Node::create();
    root->addChild(clip);
    Image frame = frameOf(root);
    expectEveryPixel([&](int x, int y) { return at(frame, x, y); },
                     [&](int x, int y) { return discCovers(x - 20, y - 4, 0.05f) ? kRed : kBlue; });
}

TEST_F(ClippingPixels, NestedLevelsCombineAndSiblingsStartClean)
{
    auto left = [](int x, int) { return x < 32; };
    auto bottom = [](int, int y) { return y < 32; };
    for (bool outerInverted : {false, true}) {
        for (bool innerInverted : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "outer inverted " << outerInverted << ", inner " << innerInverted);
            ClippingNode* outer = ClippingNode::create(box({0, 0, 32, 64}));
            outer->setInverted(outerInverted);
            ClippingNode* inner = redThrough(box({0, 0, 64, 32}), innerInverted);
            outer->addChild(inner);
            Image frame = frameOf(outer);
            expectEveryPixel([&](int x, int y) { return at(frame, x, y); },
                             [&](int x, int y) {
                                 bool shows = left(x, y) != outerInverted && bottom(x, y) != innerInverted;
                                 return shows ? kRed : kBlue;
                             });
        }
    }

    // Two clipping nodes side by side use the same bit: the second must not see the first's shape.
    Node* root = Node::create();
    root->addChild(redThrough(box({0, 0, 32, 64}), false));
    ClippingNode* second = ClippingNode::create(box({0, 32, 64, 32}));
    second->addChild(box({0, 0, kSize, kSize}, {0, 255, 0}));
    root->addChild(second);
    Image frame = frameOf(root);
    expectEveryPixel([&](int x, int y) { return at(frame, x, y); },
                     [&](int x, int y) { return y >= 32 ? kGreen : x < 32 ? kRed : kBlue; });
}

TEST_F(ClippingPixels, BeyondEightLevelsTheInnerOnesDrawUnclipped)
{
    Node* root = Node::create();
    Node* parent = root;
    for (int level = 0; level < StencilLevels::kMaxLevels; ++level) {
        ClippingNode* clip = ClippingNode::create(box({0, 0, 32, 64}));
        parent->addChild(clip);
        parent = clip;
    }
    // Would hide everything, if it had a bit to clip with.
    parent->addChild(redThrough(Node::create(), false));
    Image frame = frameOf(root);
    expectEveryPixel([&](int x, int y) { return at(frame, x, y); }, [&](int x, int) { return x < 32 ? kRed : kBlue; });
    EXPECT_EQ(StencilLevels::depth(renderer()), 0);
}

/// Draws `content` into `texture` from inside its own draw, as a painting node does.
class DrawsIntoTexture : public Node {
public:
    static DrawsIntoTexture* create(RenderTexture* texture, Node* content)
    {
        auto* node = createAutoreleased<DrawsIntoTexture>();
        node->texture_ = texture;
        node->content_ = content;
        return node;
    }
    void draw(Renderer&, const Affine2&) override
    {
        texture_->beginWithClear(0, 0, 1, 1);
        texture_->drawNode(content_.get());
        texture_->end();
    }

private:
    RefPtr<RenderTexture> texture_;
    RefPtr<Node> content_;
};

TEST_F(ClippingPixels, ClipsInsideARenderTextureWithItsOwnStencil)
{
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        RenderTexture* rt = RenderTexture::create(kSize, kSize, true);
        ASSERT_TRUE(rt);
        RefPtr<Node> keep(rt);
        Node* discScene = redThrough(discStencil(), inverted, 0.05f);

        // Inside a clipping node of the window that keeps the left half: the texture must not
        // be cut by it, and what follows the texture must still be.
        ClippingNode* windowClip = ClippingNode::create(box({0, 0, 32, 64}));
        windowClip->addChild(DrawsIntoTexture::create(rt, discScene));
        windowClip->addChild(box({0, 0, kSize, kSize}, {0, 255, 0}));
        Image frame = frameOf(windowClip, {0, 0, 0, 1});

        Image picture = rt->newImage();
        expectEveryPixel([&](int x, int y) { return picture.pixel(x, kSize - 1 - y); },
                         [&](int x, int y) { return discCovers(x, y, 0.05f) != inverted ? kRed : kBlue; });
        expectEveryPixel([&](int x, int y) { return at(frame, x, y); },
                         [&](int x, int) { return x < 32 ? kGreen : kBlack; });
        EXPECT_EQ(StencilLevels::depth(renderer()), 0);
    }
}

TEST_F(ClippingPixels, TheStencilRunsWithItsClippingNode)
{
    Sprite* stencil = discStencil();
    ClippingNode* clip = ClippingNode::create(stencil);
    Scene* scene = Scene::create();
    scene->addChild(clip);
    game_->run(scene);
    EXPECT_TRUE(stencil->isRunning());

    Node* replacement = Node::create();
    clip->setStencil(replacement);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(replacement->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(replacement->isRunning());

    clip->setAlphaThreshold(2.f);
    EXPECT_EQ(clip->getAlphaThreshold(), 1.f);
    clip->setAlphaThreshold(-1.f);
    EXPECT_EQ(clip->getAlphaThreshold(), 0.f);
    clip->setAlphaThreshold(std::nanf(""));
    EXPECT_EQ(clip->getAlphaThreshold(), 0.f);
}

}  // namespace
