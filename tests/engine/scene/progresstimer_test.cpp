#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/actions/ProgressActions.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestImages.h"

namespace {

using namespace engine;
using namespace testsupport;

constexpr int kW = 8, kH = 4;  // the picture; not square, so that x and y cannot be confused

/// Every pixel different (x from the left, y from the top).
Pixel4 pictureAt(int x, int y) { return {uint8_t(20 + 25 * x), uint8_t(20 + 50 * y), 90, 255}; }

class ProgressPixels : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game_.emplace();
        Director::getInstance()->setRenderer(&renderer());
        upright_ = Texture2D::createWithImage(imageOf(kW, kH, pictureAt), TextureFilter::Nearest);
        // Stored as a sheet packer turns it: clockwise, the picture's top row in the right column.
        turned_ = Texture2D::createWithImage(imageOf(kH, kW, [](int sx, int sy) { return pictureAt(sy, kH - 1 - sx); }),
                                             TextureFilter::Nearest);
        ASSERT_TRUE(upright_ && turned_);
    }
    void TearDown() override
    {
        upright_.reset();
        turned_.reset();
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
    RefPtr<Texture2D> upright_;
    RefPtr<Texture2D> turned_;
};

TEST_F(ProgressPixels, TheBarShowsThePartGivenByMidpointRateAndPercentage)
{
    struct Bar {
        const char* name;
        Point2 midpoint, rate;
        float percent;
        int x0, x1, y0, y1;  // shown picture pixels: columns [x0, x1), rows from the bottom [y0, y1)
    };
    const Bar bars[] = {
        {"left to right, empty", {0, 0.5f}, {1, 0}, 0, 0, 0, 0, 0},
        {"left to right, half", {0, 0.5f}, {1, 0}, 50, 0, 4, 0, 4},
        {"left to right, full", {0, 0.5f}, {1, 0}, 100, 0, 8, 0, 4},
        {"from the bottom-left corner, a quarter", {0, 0}, {1, 0}, 25, 0, 2, 0, 4},
        {"right to left, half", {1, 0.5f}, {1, 0}, 50, 4, 8, 0, 4},
        {"outwards from the middle, three quarters", {0.5f, 0.5f}, {1, 0}, 75, 1, 7, 0, 4},
        {"bottom to top, half", {0.5f, 0}, {0, 1}, 50, 0, 8, 0, 2},
        {"both ways from the middle, half", {0.5f, 0.5f}, {1, 1}, 50, 2, 6, 1, 3},
        {"no change rate shows it all", {0, 0}, {0, 0}, 0, 0, 8, 0, 4},
    };
    struct Look {
        const char* name;
        std::function<Sprite*()> make;
        std::function<Pixel4(int x, int y)> shown;  // the picture as the sprite shows it
    };
    const Look looks[] = {
        {"plain", [&] { return Sprite::createWithTexture(upright_.get()); }, pictureAt},
        {"flipped in x",
         [&] {
             Sprite* s = Sprite::createWithTexture(upright_.get());
             s->setFlippedX(true);
             return s;
         },
         [](int x, int y) { return pictureAt(kW - 1 - x, y); }},
        {"turned in its sheet", [&] { return Sprite::createWithTexture(turned_.get(), {0, 0, kW, kH}, true); }, pictureAt},
    };
    for (const Look& look : looks) {
        for (const Bar& bar : bars) {
            SCOPED_TRACE(::testing::Message() << look.name << ": " << bar.name);
            ProgressTimer* timer = ProgressTimer::create(look.make());
            ASSERT_TRUE(timer);
            EXPECT_EQ(timer->getContentSize(), Size2(kW, kH));
            timer->setMidpoint(bar.midpoint);
            timer->setBarChangeRate(bar.rate);
            timer->setPercentage(bar.percent);
            timer->setAnchorPoint({0, 0});
            timer->setPosition(4, 4);
            Image frame = frameOf(timer);
            int misses = 0;
            std::ostringstream first;
            for (int y = -1; y <= kH; ++y) {
                for (int x = -1; x <= kW; ++x) {
                    bool shown = x >= bar.x0 && x < bar.x1 && y >= bar.y0 && y < bar.y1;
                    Pixel4 expected = shown ? look.shown(x, kH - 1 - y) : kBlack;
                    Pixel4 got = at(frame, 4 + x, 4 + y);
                    if (got != expected && ++misses <= 4) first << " (" << x << "," << y << ") got " << got << " expected " << expected;
                }
            }
            EXPECT_EQ(misses, 0) << first.str();
        }
    }
}

TEST_F(ProgressPixels, PercentageIsClampedAndColourComesFromSpriteAndTimer)
{
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(upright_.get()));
    ASSERT_TRUE(timer);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(timer->getPercentage(), 0.f);
    const std::pair<float, float> percents[] = {{150, 100}, {-5, 0}, {42.5f, 42.5f}, {std::nanf(""), 0}, {1e30f, 100}};
    for (auto [given, kept] : percents) {
        timer->setPercentage(given);
        EXPECT_EQ(timer->getPercentage(), kept) << given;
    }
    timer->setMidpoint({-1, 2});
    EXPECT_EQ(timer->getMidpoint(), Point2(0, 1));
    timer->setBarChangeRate({std::nanf(""), 0});
    EXPECT_EQ(timer->getBarChangeRate(), Point2(1, 1));

    timer->setPercentage(100);
    timer->getSprite()->setColor({255, 0, 0});
    timer->setOpacity(128);
    timer->setAnchorPoint({0, 0});
    Pixel4 texel = pictureAt(0, kH - 1);
    Pixel4 expected{uint8_t(texel.r * 128 / 255), 0, 0, 255};
    Pixel4 got = at(frameOf(timer), 0, 0);
    EXPECT_TRUE(near(got, expected, 2)) << got << " expected " << expected;
}

TEST_F(ProgressPixels, ProgressActionsDriveTheBarOnTheGameClock)
{
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(upright_.get()));
    ASSERT_TRUE(timer);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    timer->setAnchorPoint({0, 0});
    timer->setPosition(4, 4);
    timer->setScale(4);  // 32 x 16 pixels: a column per 1/32 of the bar
    Scene* scene = Scene::create();
    scene->addChild(timer);
    game_->run(scene);

    // The frame on screen is the one drawn after the last update: lit columns must match it.
    auto expectBarMatches = [&](float percent) {
        Image frame = device_.frame();
        float edge = 32.f * percent / 100.f;
        for (int column = 0; column < 32; ++column) {
            bool lit = column + 0.5f < edge;
            EXPECT_EQ(at(frame, 4 + column, 10) != kBlack, lit) << "column " << column << " at " << percent << " %";
        }
    };

    timer->runAction(ProgressTo::create(1.f, 100.f));
    game_->step(0.5);
    EXPECT_NEAR(timer->getPercentage(), 50.f, 2.f);
    expectBarMatches(timer->getPercentage());
    game_->step(0.6);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    expectBarMatches(100.f);

    timer->runAction(ProgressFromTo::create(0.5f, 100.f, 20.f));
    game_->step(0.25);
    EXPECT_NEAR(timer->getPercentage(), 60.f, 2.f);
    game_->step(0.3);
    EXPECT_EQ(timer->getPercentage(), 20.f);
    expectBarMatches(20.f);
}

}  // namespace
