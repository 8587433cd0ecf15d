// The real puzzle page on the headless game with real GL and the asset pack, played
// through the dispatcher: taking, dropping and placing pieces, washing, the record of
// the find, the notebook, the ways out, and what the page leaves behind.

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/scene/RenderTexture.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/widgets/VORLA_Button.h"
#include "game/PawnPosition.h"
#include "pages/puzzle/InfoDinoPanel.h"
#include "tests/pages/puzzle/BonesFixture.h"
#include "framework/services/TraceLayout.h"
#include "tests/support/LiveCounts.h"

namespace {

using namespace engine;
using namespace dunedig;

class PuzzlePageTest : public puzzletest::BonesTest {
protected:
    // Looks through the page's direct children by type, so the answer is null while no notebook is
    // open. Counting on after the first match lets the check catch a second notebook.
    InfoDinoPanel* notebookOnPage() const
    {
        InfoDinoPanel* found = nullptr;
        int count = 0;
        for (Node* child : bones->getChildren()) {
            if (auto* panel = dynamic_cast<InfoDinoPanel*>(child)) {
                found = panel;
                ++count;
            }
        }
        EXPECT_LE(count, 1) << "one notebook at a time";
        return found;
    }

    /// Placed, washed, celebrated: the notebook has just opened.
    void playToTheNotebook()
    {
        // The order matters: washing starts once all pieces are placed, and the notebook's wait
        // starts with the celebration. A failed assertion here only leaves this helper, so callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        placeAll();
        wash();
        harness->step(1.1);  // the clean check
        ASSERT_TRUE(bones->isClean());
        harness->step(5.0);  // the notebook comes 5 s after the celebration
    }
};

TEST_F(PuzzlePageTest, ThePageShowsTheFindsOutlineTitleAndGreyedIcons)
{
    ASSERT_NE(openPuzzle(1), nullptr);
    ASSERT_NE(bones->getFigure()->getOutline(), nullptr);
    EXPECT_EQ(bones->getFigure()->getOutline()->getfilename(), "sagoma_1.png");
    ASSERT_NE(bones->getTitle(), nullptr);
    EXPECT_EQ(bones->getTitle()->getString(), "Golden Mask");
    EXPECT_EQ(bones->getRemainingIcons(), 6);
    for (VORLA_TouchObject* image : bones->getStrip()->getImages()) {
        EXPECT_EQ(image->getColor(), BonesPageLayer::kLightGrey);
    }
    const Rect2 outline = bones->outlineRect();
    const Rect2 area = bones->getFigureArea();
    EXPECT_NEAR(outline.getMidX(), area.getMidX(), 1.f) << "the outline centred in the figure's area";
    EXPECT_NEAR(outline.getMidY(), area.getMidY(), 1.f);
    EXPECT_FALSE(bones->getInfoButton()->getBoundingBox().intersectsRect({0.f, 0.f, 1024.f, 768.f}))
        << "the info button waits out of view";
}

TEST_F(PuzzlePageTest, APieceDroppedFarFromItsPlaceVanishesWithABoingAndCanBeTakenAgain)
{
    ASSERT_NE(openPuzzle(1), nullptr);
    pullOut(3);
    ASSERT_NE(bones->getCurrentDress(), nullptr);
    EXPECT_EQ(timesPlayed("detach.mp3"), 1);
    // While carried, the piece is a child of the page itself, not of the strip or the figure.
    EXPECT_EQ(bones->getCurrentDress()->getParent(), bones);
    carryTo({100.f, 100.f});
    lift();
    EXPECT_EQ(bones->getCurrentDress(), nullptr);
    EXPECT_EQ(timesPlayed("boing.mp3"), 1);
    EXPECT_FALSE(icon(3)->getLocked());
    EXPECT_EQ(bones->getRemainingIcons(), 6);

    // The same icon is used again on purpose: after the miss it must still be free, and only the
    // snap locks it and brings the count from 6 to 5.
    place(3);
    EXPECT_TRUE(icon(3)->getLocked());
    EXPECT_EQ(icon(3)->getOpacity(), BonesPageLayer::kLockedIconOpacity);
    EXPECT_EQ(icon(3)->getColor(), Color3(0, 0, 0));
    EXPECT_EQ(timesPlayed("attach.mp3"), 1);
    EXPECT_EQ(timesPlayed("boing.mp3"), 1) << "a snap is no miss";
    EXPECT_EQ(bones->getRemainingIcons(), 5);
}

TEST_F(PuzzlePageTest, APlacedPiecesIconCannotBeTakenAgain)
{
    ASSERT_NE(openPuzzle(1), nullptr);
    place(4);
    // Counted after the piece is on the figure, so any node added by the second attempt would
    // show.
    const size_t figureChildren = bones->getFigure()->getChildrenCount();
    pullOut(4);
    EXPECT_EQ(bones->getCurrentDress(), nullptr);
    // The whole gesture is played with an empty hand. The single detach sound comes from place(4),
    // and the lift gives no boing because there was nothing to miss with.
    carryTo(target(4));
    lift();
    EXPECT_EQ(timesPlayed("detach.mp3"), 1);
    EXPECT_EQ(timesPlayed("boing.mp3"), 0);
    EXPECT_EQ(bones->getFigure()->getChildrenCount(), figureChildren);
    EXPECT_EQ(bones->getRemainingIcons(), 5);
}

TEST_F(PuzzlePageTest, APieceWithABackPartLocksBothItsIcons)
{
    // A small catalogue where only the first piece has a second picture, file2, for its back. Two
    // fronts and one back make the 3 icons expected below.
    const std::string catalogue = R"(<configuration id="1"><pack id="10"><character id="1">
      <category id="0" type="body" level="0" x="100" y="50"><object id="1" file1="sagoma_1.png" default="true"/></category>
      <category id="1" type="dress" level="1" x="100" y="50" onlyone="false">
        <object id="1" file1="1_1.png" file2="1_6.png" level1="2" level2="1" offsetx="61" offsety="4"/>
        <object id="2" file1="1_3.png" offsetx="438" offsety="254"/>
      </category></character></pack></configuration>)";
    start({1024.f, 768.f}, packWith({{"data/imageData.xml", catalogue}}));
    // A skip or fatal failure inside start() returns only from start(), so the test has to look
    // for it and leave by itself.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(openPuzzle(1), nullptr);
    EXPECT_EQ(bones->getRemainingIcons(), 3) << "front and back icons count apart";
    ASSERT_NE(icon(1, true), nullptr);

    pullOut(1);
    ASSERT_NE(bones->getCurrentDress(), nullptr);
    EXPECT_TRUE(bones->getCurrentDress()->getIsBackObject()) << "the back carries the front";
    // With a two-part piece the current icon is the back's, and the one kept as "Back" is the
    // front's, the reverse of what the getter names suggest.
    EXPECT_EQ(bones->getCurrentObjectScrollView(), icon(1, true));
    EXPECT_EQ(bones->getCurrentObjectScrollViewBack(), icon(1));
    carryTo(target(1));
    lift();
    EXPECT_TRUE(icon(1)->getLocked());
    EXPECT_TRUE(icon(1, true)->getLocked());
    // One drop locks two icons, 3 - 2 = 1, and both parts land on the figure. The icon still open
    // is why washing has not begun.
    EXPECT_EQ(bones->getRemainingIcons(), 1);
    EXPECT_EQ(bones->getFigure()->piecesOfCategory(1).size(), 2u);
    EXPECT_FALSE(bones->isSpongeMode());
}

TEST_F(PuzzlePageTest, APieceSnapsOnlyWhileHeldAndALiftedMissIsAlwaysABoing)
{
    ASSERT_NE(openPuzzle(1), nullptr);
    pullOut(2);
    const Point2 place = target(2);
    // The finger stops 60 px to the side of the place, which is outside the reach of the snap.
    carryTo(place + Point2{60.f, 0.f});
    // The finger lifts here, short of the place: no snap at the lift.
    lift();
    EXPECT_EQ(timesPlayed("boing.mp3"), 1);
    EXPECT_FALSE(icon(2)->getLocked());
}

TEST_F(PuzzlePageTest, ThePageRecordsTheFindTheFirstTimeAndMovesThePawnOn)
{
    // One row is a starting state and its outcome: the sites already found, the pawn's stored
    // position, whether the progress file must change, and the position afterwards.
    struct Case {
        std::vector<int> found;
        int pawn;
        bool recorded;
        int pawnAfter;
    };
    // In order: a fresh game moves the pawn from 0 to 1; with sites 2 and 3 found it goes from 2
    // to 3; a frozen pawn stays frozen though the find is recorded; a site found before changes
    // neither file nor pawn.
    const Case cases[] = {
        {{}, 0, true, 1},
        {{2, 3}, 2, true, 3},
        {{}, kPawnPositionFrozen, true, kPawnPositionFrozen},
        {{1}, 3, false, 3},
    };
    for (const Case& c : cases) {
        // Every case starts the game anew, so that one case's progress does not become the next
        // one's starting state.
        start({1024.f, 768.f});
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NE(openPuzzle(1, c.found, c.pawn), nullptr);
        // Read once the page is open, so the comparison below covers only what playing the page
        // writes.
        const std::string before = progressFile();
        EXPECT_EQ(bones->layoutForTrace()["washing"], false);
        placeAll();
        ASSERT_TRUE(bones->isSpongeMode());
        EXPECT_EQ(bones->layoutForTrace()["washing"], true);
        EXPECT_EQ(bones->layoutForTrace()["clean"], false);
        EXPECT_GT(bones->getInitialDirtCells(), 0);
        wash();
        harness->step(1.1);
        ASSERT_TRUE(bones->isClean());
        EXPECT_FALSE(bones->getDirtLayer()->getRenderTexture()->isVisible()) << "what dirt was left goes";
        const std::string after = progressFile();
        EXPECT_EQ(after != before, c.recorded) << c.pawn;
        // This holds in the last case too, where the find was in the file from the start.
        EXPECT_NE(after.find("<obj id=\"1\" found=\"1\""), std::string::npos);
        EXPECT_EQ(readPawnPosition(), c.pawnAfter) << c.pawn;
        for (const char* sound : {"baloonOut.mp3", "wow.mp3", "trombe.mp3", "Glitter4.mp3"}) {
            EXPECT_EQ(timesPlayed(sound), 1) << sound;
        }
    }
}

TEST(DirtCellsTest, FiftyCellsAreCleanWithFiveLeftAndNotWithSix)
{
    DirtCells dirt;
    // Ten by five cells of 10 px over one piece that covers them all.
    dirt.lay({0.f, 0.f, 100.f, 50.f}, 10.f, {{0.f, 0.f, 100.f, 50.f}});
    ASSERT_EQ(dirt.total(), 50);
    // The point (15, 15) lies in the cell from 10 to 20 on both axes, so exactly one cell goes.
    EXPECT_EQ(dirt.wash({15.f, 15.f}), 1);
    EXPECT_EQ(dirt.wash({15.f, 15.f}), 0) << "a washed cell stays washed";
    EXPECT_EQ(dirt.dirty(), 49);
    // The limit is strict: 6 of 50 is 12 % and still dirty, 5 of 50 is 10 % and clean.
    const std::pair<int, bool> cases[] = {{50, false}, {6, false}, {5, true}, {0, true}};
    for (auto [left, clean] : cases) EXPECT_EQ(DirtCells::cleanEnough(left, 50), clean) << left;
    // A percentage of zero cells has no value, so this case needs an answer of its own.
    EXPECT_TRUE(DirtCells::cleanEnough(0, 0)) << "a find without dirt is clean at the first check";

    DirtCells partial;
    // The piece covers x from 0 to 30, so the column middles at 5, 15 and 25 lie on it and the one
    // at 35 does not: 3 columns by 5 rows make 15.
    partial.lay({0.f, 0.f, 100.f, 50.f}, 10.f, {{0.f, 0.f, 30.f, 50.f}});
    EXPECT_EQ(partial.total(), 15) << "only cells whose middle lies on a piece are dirt";
}

TEST_F(PuzzlePageTest, TheCleanCheckWaitsForFewerThanTwelvePercentOfTheCells)
{
    ASSERT_NE(openPuzzle(1), nullptr);
    placeAll();
    const int cells = bones->getInitialDirtCells();
    // Also keeps the loop below from dividing by zero.
    ASSERT_GT(cells, 10);
    // The share is taken in integers. With 60 cells, 7 left give 700 / 60 = 11 and 8 left give 13,
    // so the loop stops at 8.
    int notYet = 0;  // the fewest cells left that still make 12 %
    while (notYet * 100 / cells < 12) ++notYet;
    wash(notYet);
    // Longer than the 1.1 s that is enough for a check elsewhere, so a page still not clean has
    // been checked and refused.
    harness->step(2.1);
    EXPECT_FALSE(bones->isClean()) << bones->getDirtyPixels() << " of " << cells;
    // One cell fewer takes the share below 12 %, so the two halves of the test meet at the exact
    // limit.
    wash(notYet - 1);
    harness->step(1.1);
    EXPECT_TRUE(bones->isClean()) << bones->getDirtyPixels() << " of " << cells;
}

TEST_F(PuzzlePageTest, OutsideTheOutlineTheSpongeFollowsButWashesNothing)
{
    ASSERT_NE(openPuzzle(1), nullptr);
    placeAll();
    const Rect2 outline = bones->outlineRect();
    const Point2 inside{outline.getMidX(), outline.getMidY()};
    harness->touchDown(0, inside);
    harness->frames(1);
    EXPECT_EQ(bones->getSponge()->getPosition(), inside);
    // Read after the touch down, so the drop seen below comes from the move alone.
    const int before = bones->getDirtyPixels();
    harness->touchMove(0, inside + Point2{5.f, 0.f});
    EXPECT_LT(bones->getDirtyPixels(), before) << "inside, the cell under the finger is washed";
    // There are four rubbing sounds and the test does not care which one is picked. The sum says
    // that exactly one was played.
    EXPECT_EQ(timesPlayed("Spugna1.mp3") + timesPlayed("Spugna2.mp3") + timesPlayed("Spugna3.mp3") +
                  timesPlayed("Spugna4.mp3"), 1);
    // A frame passes between the two moves, so that the stamps looked at below belong to the move
    // outside.
    harness->frames(1);

    const int washed = bones->getDirtyPixels();
    const Point2 outside{outline.getMaxX() + 40.f, outline.getMidY()};
    harness->touchMove(0, outside);
    EXPECT_EQ(bones->getSponge()->getPosition(), outside) << "the sponge follows the finger";
    EXPECT_EQ(bones->getDirtyPixels(), washed);
    EXPECT_TRUE(bones->getDirtLayer()->getPaintNode()->getPendingStamps().empty()) << "and rubs nothing";
    lift();
    // Lifting hides the sponge under the finger and shows its icon again.
    EXPECT_EQ(bones->getSponge()->getOpacity(), 0);
    EXPECT_EQ(bones->getSpongeIcon()->getOpacity(), 255);
}

TEST_F(PuzzlePageTest, TheNotebookOpensAfterTheCelebrationAndTheInfoButtonBringsItBack)
{
    ASSERT_NE(openPuzzle(1), nullptr);
    ASSERT_NO_FATAL_FAILURE(playToTheNotebook());
    InfoDinoPanel* notebook = notebookOnPage();
    ASSERT_NE(notebook, nullptr);
    EXPECT_NE(notebook->getText()->getString().find("golden masks"), std::string::npos);
    EXPECT_EQ(bones->layoutForTrace()["clean"], true);
    // The notebook must have slid in before its close button's place is read.
    harness->step(1.5);
    // The rectangle in the trace is compared with the real button, then used for the tap below, so
    // the trace is shown to be good enough to play from.
    const auto close = dunedig::rectFromTrace(bones->layoutForTrace()["notebook"]["close"]);
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->containsPoint(centreOf(notebook->getCloseButton())));

    // The info button pressed while the notebook is open only moves the button.
    bones->infoButtonPressed(nullptr);
    harness->step(0.5);
    EXPECT_EQ(notebookOnPage(), notebook);

    harness->tap({close->getMidX(), close->getMidY()});
    // Long enough for the notebook to leave and the info button to come to rest.
    harness->step(2.5);
    EXPECT_EQ(notebookOnPage(), nullptr);
    EXPECT_TRUE(bones->layoutForTrace()["notebook"].is_null());
    VORLA_Button* info = bones->getInfoButton();
    const Rect2 resting = bones->infoRestingRect();
    EXPECT_NEAR(info->getPositionX(), resting.getMidX(), 0.5f) << "the info button sits in the lower right corner";

    harness->tap(centreOf(info));
    harness->step(0.5);
    ASSERT_NE(notebookOnPage(), nullptr);
    harness->step(1.0);
    // The notebook is still open here, so the tap must reach the page's own button beside it.
    harness->tap(centreOf(bones->getBackButtonNode()));
    harness->step(2.2);
    EXPECT_EQ(page()->getPageClassName(), "MapPageLayer") << "the notebook leaves the back button to the page";
}

TEST_F(PuzzlePageTest, TheBackKeyPausesAndThePausePanelsBackLeadsToTheMap)
{
    ASSERT_NE(openPuzzle(1), nullptr);
    harness->key(KeyCode::KEY_BACK);
    harness->step(1.2);
    EXPECT_NE(bones->getChildByTag(3221), nullptr) << "the pause panel";
    // The handler is called directly, without a tap on the panel's button.
    bones->pauseBtnBackClick(nullptr);
    harness->step(2.2);
    EXPECT_EQ(page()->getPageClassName(), "MapPageLayer");
}

TEST_F(PuzzlePageTest, LeavingThePageFreesItsLayersAndTouchObjects)
{
    // The counts are taken on the map because leaving the puzzle leads back there, so like is
    // compared with like.
    ASSERT_NE(open(SCENE_MAP), nullptr);
    harness->step(0.5);
    const int layersWithMap = testsupport::liveLayers();
    const int objectsWithMap = testsupport::liveTouchObjects();

    ASSERT_NE(openPuzzle(1), nullptr);
    // A piece pulled out and missed is part of the run, so the object made for it must be gone at
    // the end as well.
    pullOut(5);  // a piece in hand
    carryTo({300.f, 300.f});
    lift();
    ASSERT_NO_FATAL_FAILURE(playToTheNotebook());
    harness->tap(centreOf(bones->getBackButtonNode()));
    harness->step(2.2);
    ASSERT_EQ(page()->getPageClassName(), "MapPageLayer");
    // The same half second the map had before the first count.
    harness->step(0.5);
    EXPECT_EQ(testsupport::liveLayers(), layersWithMap);
    EXPECT_EQ(testsupport::liveTouchObjects(), objectsWithMap);
}

}  // namespace
