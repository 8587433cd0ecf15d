#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestImages.h"

namespace {

using namespace engine;
using namespace testsupport;

RefPtr<Texture2D> textureOf(const Image& image)
{
    return RefPtr<Texture2D>(Texture2D::createWithImage(image, TextureFilter::Nearest));
}

/// 8x8: red top-left, green top-right, blue bottom-left, white bottom-right.
Image quadrants()
{
    return imageOf(8, 8, [](int x, int y) { return y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite); });
}

Image solid(Pixel4 p) { return imageOf(4, 4, [p](int, int) { return p; }); }

class SpritePixels : public RenderFixture {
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
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        game_.reset();
        RenderFixture::TearDown();
    }

    Image draw(Node* root, Color4 clear = {0, 0, 0, 1})
    {
        renderer().beginFrame();
        renderer().clear(clear);
        root->visit(renderer(), Affine2::identity());
        return render();
    }

    /// Checks the four quadrants of `box` (window pixels) show `tl`, `tr`, `bl`, `br`, and one
    /// pixel outside each edge shows black.
    void expectQuadrants(const Image& frame, Rect2 box, Pixel4 tl, Pixel4 tr, Pixel4 bl, Pixel4 br)
    {
        int x0 = int(box.getMinX()), x1 = int(box.getMaxX()) - 1, y0 = int(box.getMinY()), y1 = int(box.getMaxY()) - 1;
        int mx = int(box.getMidX()), my = int(box.getMidY());
        EXPECT_EQ(at(frame, x0, y1), tl);
        EXPECT_EQ(at(frame, mx - 1, my), tl);
        EXPECT_EQ(at(frame, x1, y1), tr);
        EXPECT_EQ(at(frame, mx, my), tr);
        EXPECT_EQ(at(frame, x0, y0), bl);
        EXPECT_EQ(at(frame, mx - 1, my - 1), bl);
        EXPECT_EQ(at(frame, x1, y0), br);
        EXPECT_EQ(at(frame, mx, my - 1), br);
        EXPECT_EQ(at(frame, x0 - 1, my), kBlack);
        EXPECT_EQ(at(frame, x1 + 1, my), kBlack);
        EXPECT_EQ(at(frame, mx, y0 - 1), kBlack);
        EXPECT_EQ(at(frame, mx, y1 + 1), kBlack);
    }

    std::optional<testsupport::GameHarness> game_;
};

TEST_F(SpritePixels, PositionAnchorRotationScaleAndParentsPlaceThePicture)
{
    RefPtr<Texture2D> texture = textureOf(quadrants());
    ASSERT_TRUE(texture);
    struct Case {
        const char* name;
        std::function<void(Node* parent, Sprite* sprite)> setup;
        Rect2 box;
        Pixel4 tl, tr, bl, br;
    };
    const Case cases[] = {
        {"middle anchor by default", [](Node*, Sprite* s) { s->setPosition(32, 32); }, {28, 28, 8, 8}, kRed, kGreen, kBlue, kWhite},
        {"bottom-left anchor",
         [](Node*, Sprite* s) {
             s->setAnchorPoint({0, 0});
             s->setPosition(10, 20);
         },
         {10, 20, 8, 8}, kRed, kGreen, kBlue, kWhite},
        {"top-right anchor",
         [](Node*, Sprite* s) {
             s->setAnchorPoint({1, 1});
             s->setPosition(50, 40);
         },
         {42, 32, 8, 8}, kRed, kGreen, kBlue, kWhite},
        {"rotated 90 clockwise",
         [](Node*, Sprite* s) {
             s->setPosition(32, 32);
             s->setRotation(90);
         },
         {28, 28, 8, 8}, kBlue, kRed, kWhite, kGreen},
        {"scaled", [](Node*, Sprite* s) {
             s->setPosition(32, 32);
             s->setScale(2);
         },
         {24, 24, 16, 16}, kRed, kGreen, kBlue, kWhite},
        {"inside a moved, scaled, rotated parent",
         [](Node* p, Sprite* s) {
             p->setPosition(40, 20);
             p->setScale(2);
             p->setRotation(180);
             s->setAnchorPoint({0, 0});
             s->setPosition(2, -10);
         },
         {20, 24, 16, 16}, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        ASSERT_TRUE(sprite);
        parent->addChild(sprite);
        c.setup(parent, sprite);
        expectQuadrants(draw(parent), c.box, c.tl, c.tr, c.bl, c.br);
    }
}

TEST_F(SpritePixels, OpacityAndTintArePremultipliedAndBlend)
{
    struct Case {
        const char* name;
        Pixel4 texel;  // straight alpha, as decoded
        Color3 color;
        uint8_t opacity;
        uint8_t parentOpacity;  // the parent cascades its opacity
        BlendFunc blend;
        Color4 clear;
        Pixel4 expected;
    };
    const BlendFunc over = BlendFunc::premultiplied();
    const Case cases[] = {
        {"opaque", kWhite, Color3::white(), 255, 255, over, {0, 0, 1, 1}, kWhite},
        {"half opacity over blue", kWhite, Color3::white(), 128, 255, over, {0, 0, 1, 1}, {128, 128, 255, 255}},
        {"tint", kWhite, {255, 128, 0}, 255, 255, over, {0, 0, 0, 1}, {255, 128, 0, 255}},
        {"tint at half opacity over green", kWhite, {255, 0, 0}, 128, 255, over, {0, 1, 0, 1}, {128, 127, 0, 255}},
        {"translucent texel over blue", {255, 255, 255, 128}, Color3::white(), 255, 255, over, {0, 0, 1, 1},
         {128, 128, 255, 255}},
        {"translucent texel at half opacity", {255, 0, 0, 128}, Color3::white(), 128, 255, over, {0, 0, 1, 1},
         {64, 0, 191, 255}},
        {"onto a transparent target", {255, 0, 0, 255}, Color3::white(), 128, 255, over, {0, 0, 0, 0}, {128, 0, 0, 128}},
        {"parent fades its child", kWhite, Color3::white(), 255, 128, over, {0, 0, 1, 1}, {128, 128, 255, 255}},
        {"additive", kWhite, Color3::white(), 128, 255, BlendFunc::additive(), {0.25f, 0, 0, 1}, {192, 128, 128, 255}},
        {"invisible at zero opacity", kWhite, Color3::white(), 0, 255, over, {0, 0, 1, 1}, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture2D> texture = textureOf(solid(c.texel));
        ASSERT_TRUE(texture);
        Node* parent = Node::create();
        parent->setCascadeOpacityEnabled(true);
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        parent->addChild(sprite);
        sprite->setPosition(8, 8);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        parent->setOpacity(c.parentOpacity);
        Pixel4 got = at(draw(parent, c.clear), 8, 8);
        EXPECT_TRUE(near(got, c.expected, 2)) << got << " expected " << c.expected;
    }
}

TEST_F(SpritePixels, ZOrderDecidesWhatIsOnTop)
{
    RefPtr<Texture2D> white = textureOf(solid(kWhite));
    RefPtr<Texture2D> red = textureOf(solid(kRed));
    RefPtr<Texture2D> green = textureOf(solid(kGreen));
    RefPtr<Texture2D> blue = textureOf(solid(kBlue));
    Sprite* parent = Sprite::createWithTexture(white.get());
    parent->setAnchorPoint({0, 0});
    parent->setScale(4);  // 16x16 at the origin
    auto child = [&](Texture2D* texture, Point2 at, int z) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint({0, 0});
        s->setPosition(at);
        parent->addChild(s, z);
        return s;
    };
    child(red.get(), {0, 0}, -1);                 // under the parent: hidden
    child(green.get(), {2, 2}, 0);                // over the parent
    Sprite* third = child(blue.get(), {2, 2}, 0);  // same z, added later: over green
    Image frame = draw(parent);
    EXPECT_EQ(at(frame, 2, 2), kWhite);
    EXPECT_EQ(at(frame, 12, 12), kBlue);

    parent->reorderChild(third, -2);
    frame = draw(parent);
    EXPECT_EQ(at(frame, 12, 12), kGreen);
    third->setLocalZOrder(5);
    frame = draw(parent);
    EXPECT_EQ(at(frame, 12, 12), kBlue);
}

TEST_F(SpritePixels, InvisibleNodesDrawNothing)
{
    RefPtr<Texture2D> texture = textureOf(solid(kWhite));
    Node* root = Node::create();
    Sprite* parent = Sprite::createWithTexture(texture.get());
    Sprite* child = Sprite::createWithTexture(texture.get());
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(8, 8);
    child->setPosition(20, 20);

    parent->setVisible(false);
    renderer().beginFrame();
    root->visit(renderer(), Affine2::identity());
    EXPECT_EQ(renderer().queuedCommandCount(), 0u);
    Image frame = draw(root);
    EXPECT_EQ(at(frame, 8, 8), kBlack);
    EXPECT_EQ(at(frame, 28, 28), kBlack);

    parent->setVisible(true);
    child->setVisible(false);
    frame = draw(root);
    EXPECT_EQ(at(frame, 8, 8), kWhite);
    EXPECT_EQ(at(frame, 28, 28), kBlack);
}

TEST_F(SpritePixels, CachedCornersFollowEveryLaterChange)
{
    RefPtr<Texture2D> texture = textureOf(quadrants());
    RefPtr<Texture2D> green = textureOf(solid(kGreen));
    Node* root = Node::create();
    Node* parent = Node::create();
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    root->addChild(parent);
    parent->addChild(sprite);
    sprite->setPosition(12, 12);
    expectQuadrants(draw(root), {8, 8, 8, 8}, kRed, kGreen, kBlue, kWhite);

    // Only the parent moves: the sprite's own transform is unchanged.
    parent->setPosition(30, 20);
    expectQuadrants(draw(root), {38, 28, 8, 8}, kRed, kGreen, kBlue, kWhite);

    sprite->setColor({0, 0, 0});
    Image frame = draw(root);
    EXPECT_EQ(at(frame, 39, 35), kBlack);
    sprite->setColor(Color3::white());

    sprite->setFlippedX(true);
    expectQuadrants(draw(root), {38, 28, 8, 8}, kGreen, kRed, kWhite, kBlue);

    sprite->setTexture(green.get());
    EXPECT_EQ(sprite->getContentSize(), (Size2{4, 4}));
    frame = draw(root);
    EXPECT_EQ(at(frame, 40, 30), kGreen);
    EXPECT_EQ(at(frame, 39, 30), kBlack);

    sprite->setTexture(texture.get());
    sprite->setTextureRect({4, 0, 4, 4});  // the green quadrant alone
    EXPECT_EQ(sprite->getContentSize(), (Size2{4, 4}));
    frame = draw(root);
    EXPECT_EQ(at(frame, 40, 30), kGreen);
    EXPECT_EQ(at(frame, 41, 31), kGreen);
}

// A tiny sheet holding one 3x2 picture twice, once as is and once turned clockwise, and a
// 2x2 patch trimmed from an 8x8 picture, written beside its property list as a packer would.
class SheetPixels : public SpritePixels {
protected:
    static constexpr Pixel4 kCells[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                         {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    static constexpr Pixel4 kPatch{255, 128, 0, 255};
    static Pixel4 cell(int col, int row) { return kCells[row * 3 + col]; }

    void SetUp() override
    {
        SpritePixels::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sheet_ = imageOf(16, 4, [](int x, int y) {
            if (x < 3 && y < 2) return cell(x, y);
            // Turned clockwise: stored (x, y) holds picture (col y, row 1 - x).
            if (x >= 4 && x < 6 && y < 3) return cell(y, 1 - (x - 4));
            if (x >= 8 && x < 10 && y < 2) return kPatch;
            return Pixel4{40, 40, 40, 255};  // packing slack: must never show
        });
        ASSERT_TRUE(sheet_.savePng((dir_.path() / "tiny.png").string()));
        std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{3,2}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{3,2}}</string>
      <key>sourceSize</key><string>{3,2}</string></dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{4,0},{3,2}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{3,2}}</string>
      <key>sourceSize</key><string>{3,2}</string></dict>
    <key>trimmed.png</key><dict>
      <key>frame</key><string>{{8,0},{2,2}}</string><key>offset</key><string>{-2,2}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{1,1},{2,2}}</string>
      <key>sourceSize</key><string>{8,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>tiny.png</string></dict>
</dict></plist>)";
        plistPath_ = (dir_.path() / "tiny.plist").string();
        ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(plistPath_, plist));
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath_));
        SpriteFrameCache::getInstance().getSpriteFrameByName("plain.png")->getTexture()->setFilter(TextureFilter::Nearest);
    }

    testsupport::TempDir dir_;
    Image sheet_;
    std::string plistPath_;
};

TEST_F(SheetPixels, TurnedAndTrimmedFramesDrawAsTheOriginalPictureWithAnyFlip)
{
    for (bool flipX : {false, true}) {
        for (bool flipY : {false, true}) {
            SCOPED_TRACE(std::string("flipX ") + (flipX ? "on" : "off") + ", flipY " + (flipY ? "on" : "off"));
            Node* root = Node::create();
            auto place = [&](const char* name, Point2 at, float scale) {
                Sprite* s = Sprite::createWithSpriteFrameName(name);
                EXPECT_TRUE(s);
                if (!s) return s;
                s->setAnchorPoint({0, 0});
                s->setPosition(at);
                s->setScale(scale);
                s->setFlippedX(flipX);
                s->setFlippedY(flipY);
                root->addChild(s);
                return s;
            };
            Sprite* plain = place("plain.png", {4, 40}, 4);
            Sprite* turned = place("turned.png", {24, 40}, 4);
            Sprite* trimmed = place("trimmed.png", {40, 4}, 2);
            ASSERT_TRUE(plain && turned && trimmed);
            EXPECT_EQ(turned->getContentSize(), (Size2{3, 2}));
            EXPECT_EQ(trimmed->getContentSize(), (Size2{8, 8}));
            EXPECT_EQ(trimmed->getBoundingBox(), (Rect2{40, 4, 16, 16}));
            Image frame = draw(root);

            for (int col = 0; col < 3; ++col) {
                for (int row = 0; row < 2; ++row) {
                    SCOPED_TRACE("cell " + std::to_string(col) + "," + std::to_string(row));
                    int shownCol = flipX ? 2 - col : col;
                    int shownRow = flipY ? 1 - row : row;
                    // Centre of the cell, in node space (y up) and in the window.
                    Point2 local{shownCol + 0.5f, 2 - shownRow - 0.5f};
                    int x = 4 + int(local.x * 4), y = 40 + int(local.y * 4);
                    EXPECT_EQ(at(frame, x, y), cell(col, row));
                    EXPECT_EQ(at(frame, x + 20, y), cell(col, row));
                    // The texel a touch there lands on holds the same colour.
                    for (Sprite* s : {plain, turned}) {
                        std::optional<Point2> texel = s->texturePixelAt(local);
                        ASSERT_TRUE(texel);
                        EXPECT_EQ(sheet_.pixel(int(texel->x), int(texel->y)), cell(col, row));
                    }
                }
            }
            // The trimmed patch spans node x 1..3, y 5..7; flips mirror it inside the 8x8 box.
            float patchX = flipX ? 6.f : 2.f, patchY = flipY ? 2.f : 6.f;
            EXPECT_EQ(at(frame, 40 + int(patchX * 2), 4 + int(patchY * 2)), kPatch);
            EXPECT_EQ(at(frame, 40 + int((8 - patchX) * 2), 4 + int(patchY * 2)), kBlack);
            EXPECT_EQ(at(frame, 40 + int(patchX * 2) - 3, 4 + int(patchY * 2)), kBlack);
            EXPECT_EQ(at(frame, 40 + int(patchX * 2) + 2, 4 + int(patchY * 2)), kBlack);
            EXPECT_EQ(at(frame, 40 + int(patchX * 2), 4 + int(patchY * 2) - 3), kBlack);
            EXPECT_EQ(at(frame, 40 + int(patchX * 2), 4 + int(patchY * 2) + 2), kBlack);
            EXPECT_TRUE(trimmed->texturePixelAt({patchX, patchY}));
            EXPECT_FALSE(trimmed->texturePixelAt({8 - patchX, patchY}));
        }
    }
}

TEST_F(SpritePixels, MissingPicturesGiveNullAndLeaveTheSpriteAlone)
{
    testsupport::TempDir dir;
    std::string file = (dir.path() / "four.png").string();
    ASSERT_TRUE(solid(kRed).savePng(file));

    Sprite* sprite = Sprite::create(file);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), (Size2{4, 4}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Point2{0.5f, 0.5f}));
    Sprite* cut = Sprite::create(file, {1, 1, 2, 3});
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->getContentSize(), (Size2{2, 3}));
    EXPECT_EQ(cut->getTexture(), sprite->getTexture());  // one texture-cache entry

    EXPECT_FALSE(Sprite::create((dir.path() / "missing.png").string()));
    EXPECT_FALSE(Sprite::create("no_such_picture.png"));
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    EXPECT_FALSE(Sprite::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("no_such_frame.png"));
    EXPECT_FALSE(Sprite::createWithTexture(sprite->getTexture(), {0, 0, -1, 2}));

    SpriteFrame* before = sprite->getSpriteFrame();
    EXPECT_FALSE(sprite->setSpriteFrame("no_such_frame.png"));
    EXPECT_FALSE(sprite->setTexture((dir.path() / "missing.png").string()));
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(sprite->getSpriteFrame(), before);

    // A sprite with no picture draws nothing and maps no point.
    Sprite* empty = Sprite::create();
    ASSERT_TRUE(empty);
    renderer().beginFrame();
    empty->visit(renderer(), Affine2::identity());
    EXPECT_EQ(renderer().queuedCommandCount(), 0u);
    EXPECT_FALSE(empty->texturePixelAt({0, 0}));
}

}  // namespace
