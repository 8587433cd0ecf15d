// Touch objects with real pictures on a headless GL context: touches on transparent
// pixels of turned, scaled, mirrored, packed and trimmed pictures, the colour sample,
// the factories and the drop shadow.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/touch/VORLA_TouchObjectShadow.h"
#include "tests/framework/touch/TouchFixture.h"
#include "tests/support/TestDevices.h"
#include "tests/support/TestImages.h"

namespace touchtest {
namespace {

using namespace testsupport;

using dunedig::VORLA_TouchObjectShadow;

constexpr Pixel4 kMagenta{255, 0, 255, 255};

/// 16 x 16, rows top-down: top-left quadrant transparent, top-right green,
/// bottom-left blue, bottom-right white.
Pixel4 pictureAt(int x, int y) { return y < 8 ? (x < 8 ? kClear : kGreen) : (x < 8 ? kBlue : kWhite); }

class TouchPixelsTest : public TouchTest {
public:
    void SetUp() override
    {
        TouchTest::SetUp();
        REQUIRE_HEADLESS_GL(context, 64, 64);
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->init(*context));
        Director::getInstance()->setRenderer(renderer.get());

        picture = Texture2D::createWithImage(imageOf(16, 16, pictureAt), TextureFilter::Nearest);
        // A sheet: magenta on the left, the picture stored turned a quarter clockwise on the
        // right (the picture's top row is the stored region's right column).
        sheet = Texture2D::createWithImage(imageOf(32, 16,
                                                   [](int x, int y) {
                                                       if (x < 16) return kMagenta;
                                                       return pictureAt(y, 15 - (x - 16));
                                                   }),
                                           TextureFilter::Nearest);
        ASSERT_TRUE(picture && sheet);
    }

    void TearDown() override
    {
        // GL objects go while the context is still current.
        picture.reset();
        sheet.reset();
        SpriteFrameCache::destroyInstance();
        AnimationCache::destroyInstance();
        game.reset();
        AutoreleasePool::instance().drain();
        renderer.reset();
        context.reset();
    }

    /// `object`, named "box", listening, in the scene above where a floor would be.
    template <class T>
    T* place(T* object)
    {
        object->setName("box");
        listen(object);
        scene->addChild(object, 1);
        return object;
    }

    std::unique_ptr<HeadlessGraphicsContext> context;
    std::unique_ptr<Renderer> renderer;
    RefPtr<Texture2D> picture;
    RefPtr<Texture2D> sheet;
};

const char* const kTakenByBox = "box:P box:R";
const char* const kTakenByFloor = "floor:P floor:p floor:R floor:r";

TEST_F(TouchPixelsTest, TouchesOnTransparentPixelsOfTheObjectsOwnDrawingGoOnBelow)
{
    struct Case {
        const char* name;
        std::function<VORLA_TouchObject*(TouchPixelsTest& t)> make;
        std::function<void(Node* parent, VORLA_TouchObject* box)> setup;
        std::vector<Point2> transparent;  // content-space points
        std::vector<Point2> opaque;
    };
    auto fromPicture = [](TouchPixelsTest& t) { return VORLA_TouchObject::createWithTexture(t.picture.get()); };
    const Case cases[] = {
        {"plain, scaled up", fromPicture, [](Node*, VORLA_TouchObject*) {},
         {{4, 12}, {1, 15}}, {{12, 12}, {4, 4}, {12, 4}, {9, 9}}},
        {"turned and scaled", fromPicture,
         [](Node*, VORLA_TouchObject* b) {
             b->setRotation(30);
             b->setScale(3, 5);
         },
         {{4, 12}}, {{12, 12}, {4, 4}}},
        {"mirrored by flippedX: the clear corner shows top-right", fromPicture,
         [](Node*, VORLA_TouchObject* b) { static_cast<Sprite*>(b)->setFlippedX(true); },
         {{12, 12}}, {{4, 12}, {4, 4}}},
        {"mirrored by a negative scale: content space is unchanged", fromPicture,
         [](Node*, VORLA_TouchObject* b) { b->setScale(-4, -3); },
         {{4, 12}}, {{12, 12}, {12, 4}}},
        {"in a turned, scaled parent", fromPicture,
         [](Node* p, VORLA_TouchObject* b) {
             p->setPosition(500, 100);
             p->setRotation(-60);
             p->setScale(0.5f);
             b->setPosition(200, 300);
             b->setSkewX(15);
         },
         {{4, 12}}, {{12, 12}, {4, 4}}},
        {"a frame stored turned in a sheet",
         [](TouchPixelsTest& t) {
             return VORLA_TouchObject::createWithSpriteFrame(
                 SpriteFrame::createWithTexture(t.sheet.get(), {16, 0, 16, 16}, true, {}, {16, 16}));
         },
         [](Node*, VORLA_TouchObject*) {}, {{4, 12}}, {{12, 12}, {4, 4}, {12, 4}}},
        {"a trimmed frame: the trimmed band is clear too",
         [](TouchPixelsTest& t) {
             // Cut from a 20 x 16 picture whose 4 left columns were clear: the kept 16 x 16
             // lies 2 points right of the middle.
             return VORLA_TouchObject::createWithSpriteFrame(
                 SpriteFrame::createWithTexture(t.picture.get(), {0, 0, 16, 16}, false, {2, 0}, {20, 16}));
         },
         [](Node*, VORLA_TouchObject*) {}, {{2, 8}, {8, 12}}, {{16, 4}, {8, 4}, {16, 12}}},
        {"a child drawn over the clear corner counts", fromPicture,
         [](Node*, VORLA_TouchObject* b) {
             Sprite* patch = Sprite::createWithTexture(Director::getInstance()->getRenderer()->whiteTexture());
             patch->setAnchorPoint({0, 0});
             patch->setPosition(0, 8);
             patch->setScale(4);
             b->addChild(patch);
         },
         {}, {{4, 12}}},
        {"without discardTouchOnAlphaChannel the rectangle is all", fromPicture,
         [](Node*, VORLA_TouchObject* b) { b->setDiscardTouchOnAlphaChannel(false); },
         {}, {{4, 12}, {12, 12}}},
    };
    addFloor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene->addChild(parent, 1);
        VORLA_TouchObject* box = c.make(*this);
        ASSERT_NE(box, nullptr);
        box->setName("box");
        listen(box);
        box->setPosition(300, 300);
        box->setScale(4);
        box->setDiscardTouchOnAlphaChannel(true);
        parent->addChild(box);
        c.setup(parent, box);
        game->frames(1);
        auto tapAt = [&](Point2 local) {
            Point2 world = box->convertToWorldSpace(local);
            game->tap(world);
            return recorder->take();
        };
        for (Point2 p : c.transparent) {
            EXPECT_EQ(tapAt(p), kTakenByFloor) << "clear at " << p.x << "," << p.y;
            EXPECT_TRUE(box->containsTouchLocation(box->convertToWorldSpace(p)));
            EXPECT_TRUE(box->getIsLastTouchOnAlphaChannel());
        }
        for (Point2 p : c.opaque) {
            EXPECT_EQ(tapAt(p), kTakenByBox) << "opaque at " << p.x << "," << p.y;
            EXPECT_TRUE(box->containsTouchLocation(box->convertToWorldSpace(p)));
            EXPECT_FALSE(box->getIsLastTouchOnAlphaChannel());
        }
        parent->removeFromParent();
    }
}

TEST_F(TouchPixelsTest, ColourSampleIsTheObjectsOwnPremultipliedDrawingAndLeavesItAlone)
{
    VORLA_TouchObject* box = place(VORLA_TouchObject::createWithTexture(picture.get()));
    box->setPosition(123, 456);
    box->setRotation(45);
    box->setScale(2, 3);
    box->setAnchorPoint({0.25f, 0.75f});
    struct Case {
        Point2 local;
        Pixel4 expected;
    };
    const Case cases[] = {
        {{4, 12}, kClear}, {{12, 12}, kGreen}, {{4, 4}, kBlue}, {{12, 4}, kWhite},
        {{0.5f, 0.5f}, kBlue}, {{15.5f, 15.5f}, kGreen},     // corner pixels
        {{-3, 4}, kClear},  {{4, 40}, kClear},                // outside the picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box->getColorForPoint(c.local), c.expected) << c.local.x << "," << c.local.y;
    }
    // The node is not moved to take the sample.
    EXPECT_EQ(box->getPosition(), (Point2{123, 456}));
    EXPECT_EQ(box->getRotation(), 45.f);
    EXPECT_EQ(box->getScaleX(), 2.f);
    EXPECT_EQ(box->getScaleY(), 3.f);
    EXPECT_EQ(box->getAnchorPoint(), (Point2{0.25f, 0.75f}));

    // Its own opacity and colour show, premultiplied.
    box->setOpacity(128);
    Pixel4 half = box->getColorForPoint({12, 12});
    EXPECT_NEAR(half.g, 128, 1);
    EXPECT_NEAR(half.a, 128, 1);
    EXPECT_EQ(half.r, 0);
    box->setOpacity(0);
    EXPECT_EQ(box->getColorForPoint({12, 12}), kClear);
    box->setOpacity(255);
    box->setVisible(false);
    EXPECT_EQ(box->getColorForPoint({12, 12}), kClear);
}

TEST_F(TouchPixelsTest, WithoutARendererTheSampleIsClearButTouchesAreNotRefused)
{
    addFloor();
    VORLA_TouchObject* box = place(VORLA_TouchObject::createWithTexture(picture.get()));
    box->setPosition(300, 300);
    box->setScale(4);
    box->setDiscardTouchOnAlphaChannel(true);
    Point2 clearCorner = box->convertToWorldSpace({4, 12});

    Director::getInstance()->setRenderer(nullptr);
    EXPECT_EQ(box->getColorForPoint({12, 12}), kClear);
    game->tap(clearCorner);
    EXPECT_EQ(recorder->take(), kTakenByBox) << "unknown is not transparent";
    EXPECT_FALSE(box->getIsLastTouchOnAlphaChannel());

    Director::getInstance()->setRenderer(renderer.get());
    game->tap(clearCorner);
    EXPECT_EQ(recorder->take(), kTakenByFloor);
}

TEST_F(TouchPixelsTest, FactoriesRecordWhereThePictureCameFromAndLeaveNothingOnFailure)
{
    const int start = VORLA_TouchObject::staticCounter;
    const std::string file = (game->dataDir() / "piece.png").string();
    ASSERT_TRUE(imageOf(16, 16, pictureAt).savePng(file));
    SpriteFrame* frame = SpriteFrame::createWithTexture(picture.get(), {0, 0, 16, 16});

    VORLA_TouchObject* fromFile = VORLA_TouchObject::create(file.c_str());
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getfilename(), file);
    EXPECT_FALSE(fromFile->getFromSpriteFrame());
    EXPECT_EQ(fromFile->getContentSize(), (Size2{16, 16}));

    VORLA_TouchObject* fromFrame = VORLA_TouchObject::createWithSpriteFrame(frame);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_TRUE(fromFrame->getFromSpriteFrame());
    EXPECT_EQ(fromFrame->getfilename(), "");

    VORLA_TouchObject* fromTexture = VORLA_TouchObject::createWithTexture(picture.get());
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_FALSE(fromTexture->getFromSpriteFrame());
    EXPECT_EQ(fromTexture->getfilename(), "");
    EXPECT_EQ(VORLA_TouchObject::staticCounter, start + 3);

    EXPECT_EQ(VORLA_TouchObject::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(VORLA_TouchObject::create(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(VORLA_TouchObject::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(VORLA_TouchObject::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(VORLA_TouchObjectShadow::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(VORLA_TouchObjectShadow::createWithSpriteFrameName("no_such_frame"), nullptr);
    EXPECT_EQ(VORLA_TouchObjectShadow::createWithSpriteFrameName(nullptr), nullptr);
    EXPECT_EQ(VORLA_TouchObject::staticCounter, start + 3) << "half-built objects are destroyed";
}

TEST_F(TouchPixelsTest, ShadowFadesInAndOutWithItsTimings)
{
    const std::string file = (game->dataDir() / "piece.png").string();
    ASSERT_TRUE(imageOf(16, 32, pictureAt).savePng(file));
    VORLA_TouchObjectShadow* piece = VORLA_TouchObjectShadow::create(file.c_str());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getfilename(), file);
    EXPECT_EQ(piece->getScale(), 1.f);
    scene->addChild(piece);

    piece->hideShadow();  // never shown: nothing
    EXPECT_EQ(piece->getShadow(), nullptr);

    piece->showShadow();
    Sprite* shadow = piece->getShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(piece->isShadowShown());
    EXPECT_EQ(shadow->getParent(), piece);
    EXPECT_EQ(shadow->getLocalZOrder(), -1);
    EXPECT_EQ(shadow->getAnchorPoint(), (Point2{0, 0}));
    EXPECT_EQ(shadow->getPosition(), (Point2{0.64f, -0.64f})) << "both from the height, 32";
    EXPECT_EQ(shadow->getTexture()->width(), 16);
    EXPECT_EQ(shadow->getOpacity(), 0);
    game->step(0.05);
    EXPECT_GT(shadow->getOpacity(), 10);
    EXPECT_LT(shadow->getOpacity(), 50);
    game->step(0.06);
    EXPECT_EQ(shadow->getOpacity(), 60);
    EXPECT_EQ(shadow->getColor(), (Color3{20, 20, 20}));

    piece->hideShadow();
    EXPECT_FALSE(piece->isShadowShown());
    game->step(0.11);
    EXPECT_EQ(shadow->getOpacity(), 1) << "not 0";
    piece->hideShadow();  // already hidden: no new fade
    EXPECT_EQ(shadow->getNumberOfRunningActions(), 0u);

    piece->showShadow();
    EXPECT_EQ(piece->getShadow(), shadow) << "the same sprite again";
    EXPECT_EQ(piece->getChildrenCount(), 1u);
    game->step(0.05);
    // Eased in and out: exactly half way at half time.
    EXPECT_NEAR(shadow->getOpacity(), 30, 1);
    game->step(0.06);
    EXPECT_EQ(shadow->getOpacity(), 60);

    // Hidden before the fade-in ends: the hide wins.
    piece->hideShadow();
    game->step(0.03);
    piece->showShadow();
    game->step(0.01);
    piece->hideShadow();
    game->step(0.2);
    EXPECT_EQ(shadow->getOpacity(), 1);
}

TEST_F(TouchPixelsTest, ShadowOfAFrameNamedObjectComesFromTheFrame)
{
    SpriteFrameCache::getInstance().addSpriteFrame(
        SpriteFrame::createWithTexture(sheet.get(), {16, 0, 16, 16}, true, {}, {16, 16}), "piece_frame.png");
    VORLA_TouchObjectShadow* piece = VORLA_TouchObjectShadow::createWithSpriteFrameName("piece_frame.png");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getfilename(), "piece_frame.png");
    scene->addChild(piece);
    piece->showShadow();
    ASSERT_NE(piece->getShadow(), nullptr);
    EXPECT_EQ(piece->getShadow()->getSpriteFrame(), piece->getSpriteFrame());

    // An owner may hand it another shadow: the old one leaves the object.
    Sprite* old = piece->getShadow();
    old->retain();
    Sprite* other = Sprite::createWithTexture(picture.get());
    piece->setShadow(other);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), piece);
    EXPECT_EQ(other->getLocalZOrder(), -1);
    old->release();
    piece->setShadow(nullptr);
    EXPECT_EQ(piece->getChildrenCount(), 0u);
    piece->hideShadow();  // shown, but no sprite: quiet
    EXPECT_FALSE(piece->isShadowShown());
}

}  // namespace
}  // namespace touchtest
