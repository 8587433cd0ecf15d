// The order of the tools on the cleaning page, with real touches on the virtual clock:
// the check marks, the next icon's wait and flight after the finger lifts, the hand
// tool and the 80 % line, and the second finger that takes the tool over.
#include <gtest/gtest.h>

#include <vector>

#include "tests/pages/clean/CleanFixture.h"

namespace {

using namespace engine;
using dunedig::CleanPageLayer;
using dunedig::kCleanBrush;
using dunedig::kCleanCompressor;
using dunedig::kCleanScalpel;
using dunedig::VORLA_TouchObject;

// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class CleanToolsTest : public cleantest::CleanFixture {};

// Twelve strokes are six for each of the two pieces, since a stroke takes 50 off a stain's opacity
// of 255 and the sixth removes the last 5. The test then follows the handover in order: finger
// still down, lift, wait, flight, landing.
TEST_F(CleanToolsTest, WithTwoPiecesTheBrushIsDoneAfterTwelveStrokesAndTheScalpelComesOnlyAfterTheLift)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    const std::vector<Point2> pieces = pieceCentres();
    VORLA_TouchObject* scalpelIcon = page->getIcon(kCleanScalpel);
    // A copy taken before anything moves, against which the wait and the flight are measured
    // below.
    const Point2 scalpelStart = scalpelIcon->getPosition();
    EXPECT_EQ(page->getCurrentToolTag(), kCleanBrush);
    EXPECT_TRUE(page->getIconOverlay(kCleanBrush)->isVisible());
    EXPECT_EQ(page->getIcon(kCleanBrush)->getOpacity(), 0) << "the selected icon shows only its overlay";

    game().touchDown(0, pieces[0]);
    // The touch down already counts as the first stroke, on piece 0. The loop adds eleven, odd
    // counts on piece 1 and even ones on piece 0, so each piece gets six.
    int strokes = 1;
    while (strokes < 12) {
        // The gap lets the running fade end; a stroke inside a fade would remove nothing and the
        // count of twelve would not hold.
        game().step(kStrokeGap);
        EXPECT_EQ(page->getCurrentToolTag(), kCleanBrush) << "after " << strokes << " strokes";
        strokeAt(0, pieces[strokes % 2]);
        ++strokes;
    }
    // No time has passed since the twelfth stroke, so the tool is given up with the stroke itself
    // and not when the last fade ends.
    EXPECT_EQ(page->getCurrentToolTag(), 0) << "the brush is done";
    EXPECT_EQ(playCount("StrumentoEnd.mp3"), 1);
    ASSERT_NE(page->getCheckMark(kCleanBrush), nullptr);
    EXPECT_EQ(page->getCheckMark(kCleanBrush)->getPosition(), page->getIcon(kCleanBrush)->getPosition());
    EXPECT_FALSE(page->getIcon(kCleanBrush)->getEnabled());
    EXPECT_FALSE(page->getIconOverlay(kCleanBrush)->isVisible());
    EXPECT_EQ(page->getIcon(kCleanBrush)->getOpacity(), 255);

    // The finger stays down: nothing comes, and strokes clean nothing.
    game().step(0.5);
    EXPECT_EQ(page->getHandTool(kCleanBrush)->getOpacity(), 0) << "the brush went back into the panel";
    // From here the log holds only what the six strokes below cause, which must be nothing.
    game().audio().clearLog();
    for (int i = 0; i < 6; ++i) {
        strokeAt(0, pieces[i % 2]);
        game().step(kStrokeGap);
    }
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(page->getStain(0, kCleanScalpel)->getOpacity(), 255);
    EXPECT_EQ(scalpelIcon->getPosition(), scalpelStart);

    game().touchUp(0);
    // Stops 0.02 s short of the end of the wait. The next step of 0.1 s then reaches about 0.08 s
    // into the flight, enough to see the icon move but not land.
    game().step(CleanPageLayer::kIconWaitSeconds - 0.02);
    EXPECT_EQ(scalpelIcon->getPosition(), scalpelStart) << "it waits 0.2 s";
    game().step(0.1);
    EXPECT_LT(scalpelIcon->getPosition().y, scalpelStart.y) << "then flies";
    EXPECT_FALSE(scalpelIcon->getEnabled());
    // A touch during the flight does nothing, and its lift calls in no other tool.
    game().tap(pieces[0]);
    // A lift is what starts the next icon, so the lift of this tap could have set the compressor's
    // icon going too early.
    EXPECT_EQ(page->getIcon(kCleanCompressor)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(page->getStain(0, kCleanScalpel)->getOpacity(), 255);
    game().audio().clearLog();
    // A whole flight time, although part of the flight is already over, so the icon has surely
    // landed.
    game().step(CleanPageLayer::kIconFlightSeconds);

    EXPECT_EQ(page->getCurrentToolTag(), kCleanScalpel);
    EXPECT_TRUE(scalpelIcon->getEnabled());
    EXPECT_TRUE(page->getIconOverlay(kCleanScalpel)->isVisible());
    EXPECT_EQ(playCount("tap2_fase1.mp3"), 1) << "selected as it lands";
    const Size2 panel = page->getToolsPanel()->getContentSize();
    // The icon lands in the middle of the tools panel; the tolerance allows for rounding in the
    // movement.
    EXPECT_TRUE(scalpelIcon->getPosition().fuzzyEquals({0.5f * panel.width, 0.5f * panel.height}, 0.01f));
    EXPECT_EQ(page->getCheckMark(kCleanScalpel), nullptr);
}

TEST_F(CleanToolsTest, TheToolsComeInTurnAndEachFinishedOneCarriesACheckMark)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    const std::vector<Point2> pieces = pieceCentres();
    const std::vector<int> order{kCleanBrush, kCleanScalpel, kCleanCompressor};
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE("tool " + std::to_string(order[i]));
        // Relies on the step that ends the previous round, which gives the next icon time to land
        // and be selected.
        ASSERT_EQ(page->getCurrentToolTag(), order[i]);
        EXPECT_EQ(clearLayer(pieces), 12);
        EXPECT_NE(page->getCheckMark(order[i]), nullptr);
        // Marks must appear one at a time, so the tools still to come are checked after every
        // finished one.
        for (size_t later = i + 1; later < order.size(); ++later) EXPECT_EQ(page->getCheckMark(order[later]), nullptr);
        // Wait plus flight, with 0.05 s to spare. After the compressor no icon is left to come,
        // and the step just lets time run on.
        game().step(CleanPageLayer::kIconWaitSeconds + CleanPageLayer::kIconFlightSeconds + 0.05);
    }
    EXPECT_EQ(page->getPiecesRemaining(), 0);
}

TEST_F(CleanToolsTest, ATouchBeginningAboveTheLineShowsNoToolButCleansAndMovingBelowItBringsTheToolIn)
{
    // A piece at the top edge, above the line.
    useLayout(cleantest::layoutXml({{1, {{100.f, 1530.f}, {1300.f, 1000.f}}}}));
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    const float H = 768.f;
    const Rect2 box = page->getPieces()[0]->getBoundingBox();
    // The touch goes down at 0.85 of the screen height, so the piece has to reach higher than that
    // or the stroke would miss it.
    ASSERT_GT(box.getMaxY(), 0.85f * H);
    const Point2 aboveTheLine{box.getMidX(), 0.85f * H};
    VORLA_TouchObject* brush = page->getHandTool(kCleanBrush);

    game().touchDown(0, aboveTheLine);
    game().step(kStrokeGap);
    EXPECT_EQ(brush->getOpacity(), 0);
    EXPECT_EQ(page->getStain(0, kCleanBrush)->getOpacity(), 205) << "it cleans all the same";
    EXPECT_EQ(playCount("pennello.mp3"), 1);

    // On a screen 768 high the line lies at 614.4; this move ends at about 630, still above it,
    // and the later one at about 461, below it.
    strokeAt(0, {aboveTheLine.x, 0.82f * H});
    game().step(0.25);
    EXPECT_EQ(brush->getOpacity(), 0) << "still above the line";

    const Point2 below{aboveTheLine.x, 0.6f * H};
    game().touchMove(0, below);
    // The same 0.25 s as after the move above the line, so the tool staying hidden there was not
    // just a matter of looking too early.
    game().step(0.25);
    EXPECT_EQ(brush->getOpacity(), 255);
    EXPECT_EQ(brush->getPosition(), below);
}

TEST_F(CleanToolsTest, ASecondFingerTakesTheToolOverAndTheFirstFingerChangesNothingAfterwards)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    const std::vector<Point2> pieces = pieceCentres();
    VORLA_TouchObject* brush = page->getHandTool(kCleanBrush);

    game().touchDown(0, pieces[0]);
    game().step(kStrokeGap);
    game().touchDown(1, pieces[1]);
    game().step(kStrokeGap);
    // The tool remembers the id of the touch that holds it, and the newest touch down replaces the
    // older one.
    EXPECT_EQ(brush->getCurrTouchId(), 1);
    EXPECT_EQ(brush->getPosition(), pieces[1]);
    EXPECT_EQ(page->getStain(1, kCleanBrush)->getOpacity(), 205);

    // Finger 0 moves while finger 1 holds the tool. Stain 0 must stay at the 205 left by its own
    // touch down.
    game().touchMove(0, pieces[0] + Point2{3.f, 0.f});
    game().step(kStrokeGap);
    EXPECT_EQ(page->getStain(0, kCleanBrush)->getOpacity(), 205) << "the first finger cleans no more";
    EXPECT_EQ(brush->getPosition(), pieces[1]) << "nor drags the tool";
    game().touchUp(0);
    game().frames(1);
    EXPECT_EQ(brush->getCurrTouchId(), 1) << "its lift leaves the tool to the second finger";

    const Point2 moved = pieces[1] + Point2{2.f, 4.f};
    game().touchMove(1, moved);
    game().step(kStrokeGap);
    EXPECT_EQ(brush->getPosition(), moved);
    // Two strokes by the second finger, its touch down and this move: 255 - 2 * 50 = 155.
    EXPECT_EQ(page->getStain(1, kCleanBrush)->getOpacity(), 155);
    game().touchUp(1);
    game().frames(1);
    // With the holding finger lifted the id goes back to -1, meaning no touch holds the tool.
    EXPECT_EQ(brush->getCurrTouchId(), -1);
}

// Uses the same twelve alternating strokes, but ends the touch with a cancel, which must start the
// next icon just as a lift does.
TEST_F(CleanToolsTest, ACancelledLastTouchOfAToolStillBringsTheNextOne)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    const std::vector<Point2> pieces = pieceCentres();
    game().touchDown(0, pieces[0]);
    for (int stroke = 1; stroke < 12; ++stroke) {
        game().step(kStrokeGap);
        strokeAt(0, pieces[stroke % 2]);
    }
    // The brush must be finished while the finger is still down; otherwise the cancel would not be
    // what calls in the scalpel.
    ASSERT_EQ(page->getCurrentToolTag(), 0);
    game().touchCancel(0);
    game().step(CleanPageLayer::kIconWaitSeconds + CleanPageLayer::kIconFlightSeconds + 0.05);
    EXPECT_EQ(page->getCurrentToolTag(), kCleanScalpel);
}

}  // namespace
