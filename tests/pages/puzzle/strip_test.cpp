// The piece strip over a small test catalogue, on the headless game with real GL, touched
// through the real dispatcher: taps, pull-outs and scrolls, owners, the tick, icon widths.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "pages/puzzle/CharacterNode.h"
#include "pages/puzzle/ScrollViewLayer.h"
#include "tests/pages/puzzle/PuzzleFixture.h"

namespace {

using namespace engine;
using namespace dunedig;

constexpr const char* kCatalogue = R"(<configuration id="1"><pack id="10"><character id="3">
  <category id="0" type="body" level="0"><object id="1" file1="outline.png" default="true"/></category>
  <category id="1" type="dress" onlyone="false">
    <object id="1" file1="wide.png"/>
    <object id="2" file1="tall.png"/>
    <object id="3" file1="owner0.png" idowner="0"/>
    <object id="4" file1="ownerNone.png" idowner="-1"/>
    <object id="5" file1="ownerAbsent.png" idowner="7"/>
    <object id="6" file1="ownerOutline.png" idowner="1"/>
    <object id="7" file1="more7.png"/><object id="8" file1="more8.png"/><object id="9" file1="more9.png"/>
  </category>
</character></pack></configuration>)";

class StripTest : public puzzletest::PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        build();
    }

    void build()
    {
        for (auto [name, w, h] : {std::tuple{"outline.png", 300, 300}, {"wide.png", 300, 100}, {"tall.png", 60, 400},
                                  {"owner0.png", 80, 80}, {"ownerNone.png", 80, 80}, {"ownerAbsent.png", 80, 80},
                                  {"ownerOutline.png", 80, 80}, {"more7.png", 80, 80}, {"more8.png", 80, 80},
                                  {"more9.png", 80, 80}}) {
            picture(name, w, h);
        }
        config.loadCharacterFromText(kCatalogue, 10, 1, 3);
        Scene* scene = emptyScene();
        CharacterNode* figure = CharacterNode::create(&config);
        ASSERT_NE(figure, nullptr);
        figure->loadDefaultObject();
        scene->addChild(figure);
        const Size2 window = harness->director().getWinSize();
        const Rect2 area(0.865f * window.width, 0.f, 0.145f * window.width, window.height);
        strip = ScrollViewLayer::create(&config, area, figure);
        ASSERT_NE(strip, nullptr);
        strip->setPosition(area.origin);
        scene->addChild(strip);
        harness->frames(1);
    }

    VORLA_TouchObject* icon(int id) const
    {
        for (VORLA_TouchObject* image : strip->getImages()) {
            if (image->getIdObject() == id) return image;
        }
        return nullptr;
    }

    Point2 centreOf(const Node* node) const
    {
        const Rect2 box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }

    modelPackConfig config;
    ScrollViewLayer* strip = nullptr;
};

TEST_F(StripTest, ATapOnAnIconWithoutMovingTakesNothingOut)
{
    VORLA_TouchObject* top = icon(9);  // the top of the column, in view
    ASSERT_NE(top, nullptr);
    harness->touchDown(0, centreOf(top));
    EXPECT_EQ(strip->getCurrentObject(), 9);
    EXPECT_TRUE(top->getIsPressed());
    harness->frames(1);
    harness->touchUp(0);
    EXPECT_FALSE(strip->getTouchExit());
    EXPECT_EQ(strip->getCurrentObject(), -1);
    EXPECT_FALSE(top->getIsPressed());
}

TEST_F(StripTest, ASidewaysMoveOverAQuarterPercentOfTheWidthWithinThirtyDegreesPullsOut)
{
    // 1024 pixels wide: more than 2.56 pixels sideways are needed.
    struct Case {
        float length, degrees;
        bool out;
    };
    const Case cases[] = {{2.f, 0.f, false}, {3.f, 20.f, true}, {3.f, 180.f, true},
                          {3.f, 40.f, false}, {2.7f, 0.f, true}, {3.f, 160.f, true}};
    for (const Case& c : cases) {
        const Point2 from = centreOf(icon(4));
        const float radians = c.degrees * float(M_PI) / 180.f;
        harness->touchDown(0, from);
        harness->frames(1);
        harness->touchMove(0, from + Point2{c.length * std::cos(radians), c.length * std::sin(radians)});
        EXPECT_EQ(strip->getTouchExit(), c.out) << c.length << " px at " << c.degrees << " degrees";
        EXPECT_EQ(strip->getCurrentObject(), 4);
        harness->touchUp(0);
        harness->step(0.5);
        EXPECT_FALSE(strip->getTouchExit()) << "the flag lives for one touch";
    }
}

TEST_F(StripTest, ADiagonalMoveScrollsAndUnpressesTheIconPastHalfItsHeight)
{
    VORLA_TouchObject* square = icon(3);  // 80 x 80 on screen
    const Point2 from = centreOf(square);
    const float half = square->getBoundingBox().size.height / 2.f;
    const Point2 offset = strip->getContentOffset();
    harness->touchDown(0, from);
    Point2 at = from;
    for (int i = 0; i < 4; ++i) {
        harness->frames(1);
        at += Point2{5.f, 5.f};
        harness->touchMove(0, at);
    }
    EXPECT_FALSE(strip->getTouchExit()) << "45 degrees is a scroll";
    EXPECT_NEAR(strip->getContentOffset().y - offset.y, 20.f, 0.01f);
    EXPECT_TRUE(square->getIsPressed()) << "20 px is less than half the icon";
    // Straight up from here: the icon scrolls along under the finger, which stays on it.
    while (at.y - from.y <= half) {
        harness->frames(1);
        at += Point2{0.f, 5.f};
        harness->touchMove(0, at);
    }
    EXPECT_TRUE(square->containsTouchLocation(at));
    EXPECT_FALSE(square->getIsPressed());
    harness->touchUp(0);
}

TEST_F(StripTest, PiecesWithAnOwnerShowOnlyWhenTheOwnerIsOnTheFigure)
{
    const std::pair<int, bool> cases[] = {{3, true}, {4, true}, {5, false}, {6, true}};
    for (auto [id, shown] : cases) EXPECT_EQ(icon(id) != nullptr, shown) << "piece " << id;
    EXPECT_EQ(strip->getImages().size(), 8u);
    EXPECT_EQ(strip->getContainer()->getChildrenCount(), 8u);
}

TEST_F(StripTest, IconsStackUpFromTheBottomWithTheTopOfTheColumnInView)
{
    const Size2 window = harness->director().getWinSize();
    const float stripWidth = 0.145f * window.width;
    EXPECT_NEAR(icon(1)->getBoundingBox().size.width, 0.68f * stripWidth, 0.01f) << "a wide icon fills 68 % at 4:3";
    EXPECT_NEAR(icon(2)->getBoundingBox().size.height, window.height / 5.f, 0.01f) << "a tall one a fifth of the height";
    EXPECT_LT(icon(1)->getPositionY(), icon(2)->getPositionY()) << "the lowest id at the bottom";
    const float top = strip->convertToWorldSpace(strip->getContentOffset()).y + strip->getContentSize().height;
    EXPECT_NEAR(top, window.height, 0.01f);
}

TEST_F(StripTest, IconsMayFillSeventyPercentOnlyOnSixteenByNineScreens)
{
    struct Case {
        Size2 window;
        float share;
    };
    for (const Case& c : {Case{{1152.f, 640.f}, 0.70f}, Case{{960.f, 640.f}, 0.68f}, Case{{2048.f, 1024.f}, 0.68f}}) {
        EXPECT_FLOAT_EQ(ScrollViewLayer::iconWidthShare(c.window), c.share) << c.window.width;
        start(c.window);
        if (IsSkipped() || HasFatalFailure()) return;
        build();
        EXPECT_NEAR(icon(1)->getBoundingBox().size.width, c.share * 0.145f * c.window.width, 0.01f) << c.window.width;
    }
}

TEST_F(StripTest, ScrollingOnePixelAtATimeTicksEverySoundStepPlusOnePixels)
{
    const int step = strip->getSoundStep();
    EXPECT_EQ(step, static_cast<int>(768.f / 3.8f));
    EXPECT_EQ(timesPlayed("pong.mp3"), 0) << "laying out the column is no scroll";
    // From a whole pixel: the distance counts whole pixels of the offset.
    const Point2 start{0.f, std::trunc(strip->getContentOffset().y)};
    strip->setContentOffset(start, false);
    ASSERT_EQ(timesPlayed("pong.mp3"), 0);
    for (int moved = 1; moved <= 3 * (step + 1); ++moved) {
        strip->setContentOffset({0.f, start.y + float(moved)}, false);
        EXPECT_EQ(timesPlayed("pong.mp3"), moved / (step + 1)) << moved;
        if (HasFailure()) break;
    }
}

}  // namespace
