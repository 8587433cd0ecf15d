// The pickaxe's rules on the entrance pages, through real touches on the virtual clock:
// the swing, the shared digging-sound gap, taps per crack stage, which of two
// overlapping blocks takes a hit, the hole check and the win, the hint countdown, the
// arrows and the pause panel. Mostly on the mountain, whose rocks always stand at the
// same places, and on the ground page where the stacking order matters.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "framework/services/TraceLayout.h"
#include "framework/widgets/PausePanel.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "framework/widgets/VORLA_PauseBox.h"
#include "game/site/Pickaxe.h"
#include "pages/entrance/MontagnaPageLayer.h"
#include "pages/entrance/TerrenoPageLayer.h"
#include "tests/pages/entrance/EntranceFixture.h"

namespace {

using namespace engine;
using dunedig::BloccoPietraObj;
using dunedig::FindEntrance;
using entrancetest::EntranceFixture;

// Holds what the tap tests share on top of the entrance fixture: a spot that hits nothing, a count
// of the particle effects on a page, and two ways to get a block's tap total. breakAway taps the
// block down and tapsNeeded reads the draw, so a test can check one against the other.
class EntranceTapsTest : public EntranceFixture {
protected:
    /// Bottom left, under the wings: no rock, no button.
    static constexpr Point2 kEmptyGround{20.f, 40.f};

    // Looks at the page's direct children only and counts particle systems of every sort, so one
    // hit on a rock adds two: its dust and its debris.
    static int bursts(const FindEntrance* page)
    {
        int n = 0;
        for (Node* child : page->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
        return n;
    }

    /// Taps `block` where nothing else covers it until it breaks away; the number of taps.
    int breakAway(FindEntrance* page, BloccoPietraObj* block)
    {
        int taps = 0;
        // The point is worked out once, before the first tap, so the block has to stay where it is
        // while it is broken. That suits rocks and top-row bricks; a brick that falls would slip
        // away from under the taps.
        const Point2 at = clearPointOf(page, block);
        // The limit of 20 ends the loop if the block never breaks. It lies well above the 9 taps
        // that the toughest rock takes.
        while (!block->isBroken() && taps < 20) {
            tapAndWait(at);
            ++taps;
        }
        return taps;
    }

    /// The taps a block needs, read from its draw: 1 for the first crack, then its entries.
    static int tapsNeeded(const BloccoPietraObj* block)
    {
        const std::vector<int>& taps = block->getTocchi();
        // The sum needs no extra tap for the first crack, because that crack has its own entry,
        // the last one, which is 1. A rock with entries 2, 1, 2, 1, 1 needs 7 taps.
        return std::accumulate(taps.begin(), taps.end(), 0);
    }
};

TEST_F(EntranceTapsTest, ATapDuringTheSwingDoesNothingAtAll)
{
    FindEntrance* page = open(dunedig::SCENE_MONTAGNA);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getBlocks().size(), 8u);
    BloccoPietraObj* rock = page->getBlocks()[0];
    const Point2 at = clearPointOf(page, rock);

    // A plain tap rather than tapAndWait, because the swing has to be still under way for the
    // checks that follow.
    game().tap(at);
    EXPECT_TRUE(page->getPickaxe()->isSwinging());
    EXPECT_EQ(rock->getStageIndex(), 1) << "the first tap always cracks";
    EXPECT_EQ(bursts(page), 2) << "dust and debris";
    // Taking the sounds here also clears them, so the empty list at the end of the test speaks for
    // the second tap alone.
    EXPECT_EQ(takeSounds().size(), 1u);

    // Two frames are held back from the step so that the second tap lands 0.25 s after the first,
    // not later.
    game().step(0.25 - 2 * game().frameInterval());
    game().tap(at);  // 0.25 s after the first, the pickaxe is still swinging
    EXPECT_EQ(rock->getStageIndex(), 1);
    EXPECT_EQ(rock->getTapCount(), 1);
    EXPECT_EQ(bursts(page), 2) << "no new dust";
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(EntranceTapsTest, HitAndMissSoundsShareOneGap)
{
    struct Case {
        const char* what;
        bool firstOnRock;
        double apart;
        int digSounds;  // dig1/dig2/dig3 together
        int dustPuffs;
    };
    // The times close in on two separate limits. The swing is still running at 0.2 s and over by
    // 0.32 s, while the sound gap is still closed at 0.32 s and open at 0.36 s. Between the two
    // limits a tap counts, and raises dust, but makes no sound.
    const Case cases[] = {
        {"ground, 0.2 s apart: the swing drops the second tap", false, 0.2, 1, 1},
        {"ground, 0.32 s apart: the second tap raises dust in silence", false, 0.32, 1, 2},
        {"ground, 0.36 s apart: both play", false, 0.36, 2, 2},
        {"a rock then the ground 0.32 s later: the hit's gap silences the miss", true, 0.32, 1, 2},
    };
    for (const Case& c : cases) {
        FindEntrance* page = open(dunedig::SCENE_MONTAGNA);
        ASSERT_NE(page, nullptr);
        const Point2 first = c.firstOnRock ? clearPointOf(page, page->getBlocks()[0]) : kEmptyGround;
        // The second argument is the wait before the next tap, which makes it the distance between
        // the two taps under test.
        tapAndWait(first, c.apart);
        game().tap(kEmptyGround);
        int dust = 0;
        for (Node* child : page->getChildren()) {
            auto* system = dynamic_cast<ParticleSystem*>(child);
            // Dust is told from a hit's debris by its particle total of 20. Counting every system,
            // as bursts does, would give one too many in the case that starts on a rock.
            dust += system && system->getTotalParticles() == 20;
        }
        const std::vector<std::string> sounds = takeSounds();
        const int dig = count(sounds, "dig1.mp3") + count(sounds, "dig2.mp3") + count(sounds, "dig3.mp3");
        EXPECT_EQ(dig, c.digSounds) << c.what;
        // dig3 is the sound of a miss. In the rock case one digging sound is expected and 1 - 1 =
        // 0 of them may be dig3, so the one heard is the hit's. In the 0.36 s case both are
        // misses: 2 - 0 = 2.
        EXPECT_EQ(count(sounds, "dig3.mp3"), c.digSounds - (c.firstOnRock ? 1 : 0)) << c.what;
        EXPECT_EQ(dust, c.dustPuffs) << c.what;
    }
}

TEST_F(EntranceTapsTest, BlocksBreakAfterTheTapsTheyDrewOneForTheFirstCrack)
{
    // Rocks of five stages on the mountain, bricks of four on the pyramid.
    for (dunedig::SceneTypes type : {dunedig::SCENE_MONTAGNA, dunedig::SCENE_PIRAMIDE}) {
        FindEntrance* page = open(type);
        ASSERT_NE(page, nullptr);
        // A brick of the top row: nothing rests on it to fall into its place.
        BloccoPietraObj* block = type == dunedig::SCENE_MONTAGNA ? page->getBlocks()[3] : page->getBlocks().back();
        const int stages = block->getStageCount();
        ASSERT_EQ(stages, type == dunedig::SCENE_MONTAGNA ? 5 : 4);
        ASSERT_EQ(block->getTocchi().size(), static_cast<size_t>(stages));
        // The draw is stored back to front: the entry for the first crack stands at the end of the
        // list.
        EXPECT_EQ(block->getTocchi().back(), 1) << "the first crack takes one tap";
        // Read while the block is untouched, so that it is the whole draw that gets compared with
        // the taps counted afterwards.
        const int needed = tapsNeeded(block);
        EXPECT_EQ(breakAway(page, block), needed);
        // A broken block leaves the page's list, but the object can still be asked about its
        // sprite, which is hidden.
        EXPECT_EQ(std::count(page->getBlocks().begin(), page->getBlocks().end(), block), 0);
        EXPECT_FALSE(block->getSprite()->isVisible());
    }
}

TEST_F(EntranceTapsTest, OverManySeedsBothEndsOfTheTapRangeOccur)
{
    // No page is opened in this test, so the sheets have to be loaded here before their frames can
    // be looked up by name.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Montagna.plist"));
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Piramide.plist"));
    const auto rock = BloccoPietraObj::sheetFrames("montagna_roccia", 1, 5);
    const auto brick = BloccoPietraObj::sheetFrames("piramide_mattone_", 1, 4);
    ASSERT_EQ(rock.size(), 5u);
    ASSERT_EQ(brick.size(), 4u);
    // The fewest taps are one per stage. The most are two per stage, less one because the first
    // crack takes a single tap: 2 * 5 - 1 = 9 for a rock and 2 * 4 - 1 = 7 for a brick.
    for (const auto& [frames, fewest, most] : {std::tuple{rock, 5, 9}, std::tuple{brick, 4, 7}}) {
        std::vector<int> seen;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            // Seeding before each block is created makes its draw repeatable, so the test gives
            // the same result on every run.
            engine::Random::seedArc4(seed);
            BloccoPietraObj* block = BloccoPietraObj::create(frames);
            ASSERT_NE(block, nullptr);
            int taps = 0;
            while (block->countTap() != BloccoPietraObj::TapResult::BrokeAway) ++taps;
            // The loop does not count the call that returned BrokeAway, hence the one added. A
            // block that breaks on its fifth call leaves taps at 4.
            seen.push_back(taps + 1);
        }
        // Comparing for equality checks two things at once: no draw falls outside the range, and
        // both of its ends really occur among the 300 seeds.
        EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), fewest);
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), most);
    }
}

TEST_F(EntranceTapsTest, WhereRocksOverlapTheRaisedOneTakesTheHit)
{
    FindEntrance* page = open(dunedig::SCENE_MONTAGNA);
    ASSERT_NE(page, nullptr);
    const std::vector<BloccoPietraObj*> rocks = page->getBlocks();
    ASSERT_EQ(rocks.size(), 8u);
    // These are list indices, so they stand for rocks 3, 6 and 7 in the messages, which add one.
    for (int raised : {2, 5, 6}) {
        // A point on the raised rock's picture inside a neighbour's rectangle too.
        BloccoPietraObj* winner = rocks[raised];
        BloccoPietraObj* neighbour = nullptr;
        Point2 overlap;
        const Size2 size = winner->getSprite()->getContentSize();
        // Searches a grid of 25 by 25 points, from 0.02 to 0.98 of the picture each way. Starting
        // from the sprite's own space and converting to world space keeps the points on the rock
        // however its sprite is placed.
        for (float fy = 0.02f; fy < 1.f && !neighbour; fy += 0.04f) {
            for (float fx = 0.02f; fx < 1.f && !neighbour; fx += 0.04f) {
                const Point2 p = winner->getSprite()->convertToWorldSpace({size.width * fx, size.height * fy});
                for (BloccoPietraObj* other : rocks) {
                    // The neighbour must be uncracked, or the check after the tap that it is still
                    // at stage 0 would mean nothing. Asking getBlocco as well rules out points
                    // where a third rock, or a gap in the winner's picture, would decide the hit.
                    if (other != winner && other->getStageIndex() == 0 &&
                        other->getSprite()->getPriorityTouch() < winner->getSprite()->getPriorityTouch() &&
                        other->getSprite()->containsTouchLocation(p) && page->getBlocco(p) == winner) {
                        neighbour = other;
                        overlap = p;
                    }
                }
            }
        }
        ASSERT_NE(neighbour, nullptr) << "rock " << raised + 1 << " overlaps a lower-ranked neighbour";
        tapAndWait(overlap);
        EXPECT_EQ(winner->getStageIndex(), 1) << "rock " << raised + 1;
        EXPECT_EQ(neighbour->getStageIndex(), 0) << "rock " << raised + 1;
    }
    EXPECT_EQ(rocks[5]->getLocalZOrder(), 3);
    EXPECT_EQ(rocks[2]->getLocalZOrder(), 2);
    EXPECT_EQ(rocks[0]->getLocalZOrder(), 1);
}

TEST_F(EntranceTapsTest, WhereStonesOverlapTheLowerOneTakesTheHit)
{
    FindEntrance* page = open(dunedig::SCENE_TERRENO);
    ASSERT_NE(page, nullptr);
    const std::vector<BloccoPietraObj*> stones = page->getBlocks();
    ASSERT_EQ(stones.size(), 8u);
    int pairs = 0;
    for (BloccoPietraObj* a : stones) {
        for (BloccoPietraObj* b : stones) {
            // Lets each pair through once, with a as the lower stone. Stones at equal height are
            // passed over, as neither is the lower.
            if (a == b || a->getPositionY() >= b->getPositionY()) continue;
            // a lies lower: it is drawn over b and outranks it.
            EXPECT_GT(a->getLocalZOrder(), b->getLocalZOrder());
            EXPECT_GT(a->getSprite()->getPriorityTouch(), b->getSprite()->getPriorityTouch());
        }
    }
    // Tap the middle of each overlap once, lowest stones first.
    for (BloccoPietraObj* lower : stones) {
        for (BloccoPietraObj* upper : stones) {
            if (lower == upper || lower->getPositionY() >= upper->getPositionY()) continue;
            // Both stones must be untouched for the stage checks below to show the effect of this
            // one tap. A stone that has been hit takes no further part.
            if (lower->getStageIndex() != 0 || upper->getStageIndex() != 0) continue;
            const Rect2 overlap = lower->getSprite()->getBoundingBox();
            // The sprite's bounding box is in the space of its stone, so the stone converts the
            // corner to world space. The size is used unchanged, which holds as long as the stone
            // is neither scaled nor turned.
            const Rect2 a{lower->convertToWorldSpace(overlap.origin), overlap.size};
            const Rect2 ub = upper->getSprite()->getBoundingBox();
            const Rect2 b{upper->convertToWorldSpace(ub.origin), ub.size};
            // The overlap runs from the larger of the two left edges to the smaller of the right
            // ones. Spans 100 to 300 and 250 to 400 give 250 to 300, with the middle at 275; if
            // the start is not below the end, the stones do not meet.
            const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
            const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
            if (x0 >= x1 || y0 >= y1) continue;
            const Point2 p{(x0 + x1) / 2.f, (y0 + y1) / 2.f};
            if (page->getBlocco(p) != lower) continue;  // a third stone, lower still, covers it
            tapAndWait(p);
            EXPECT_EQ(lower->getStageIndex(), 1);
            EXPECT_EQ(upper->getStageIndex(), 0);
            ++pairs;
        }
    }
    // Without this the test would pass even if no overlap had ever been tapped.
    EXPECT_GT(pairs, 0) << "the dealt stones overlap somewhere";
}

TEST_F(EntranceTapsTest, AnUncoveredHoleIsFoundOnTheSecondTickAndOfferedASecondLater)
{
    // A deal that leaves the ground's hole uncovered.
    FindEntrance* page = nullptr;
    for (uint64_t seed = 1; seed < 500 && !page; ++seed) {
        engine::Random::seedArc4(seed);
        page = open(dunedig::SCENE_TERRENO);
        ASSERT_NE(page, nullptr);
        // Clearing the pointer sends the loop on to the next seed, so a page that is still set
        // after the loop is one whose hole lies free.
        if (!page->isBucoFree()) page = nullptr;
    }
    ASSERT_NE(page, nullptr) << "no deal left the hole free";
    dunedig::VORLA_TouchObject* hole = page->getHole();
    ASSERT_NE(hole, nullptr);
    ASSERT_NE(page->getArrow(), nullptr);

    // The hole check ticks every 0.5 s. One free tick is not enough to win, so each half second is
    // stepped and checked on its own.
    game().step(0.5);
    EXPECT_EQ(page->getFreeTicks(), 1);
    EXPECT_FALSE(page->isWon());
    game().step(0.5);
    EXPECT_TRUE(page->isWon()) << "won on the second tick";
    const double wonAt = game().time();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"Tada3.mp3"});
    EXPECT_FALSE(hole->getEnabled());
    EXPECT_FALSE(page->getBackButton()->getEnabled());

    // Taps now do nothing, and no hint shows.
    BloccoPietraObj* stone = page->getBlocks().front();
    game().tap(clearPointOf(page, stone));
    EXPECT_EQ(stone->getStageIndex(), 0);
    EXPECT_TRUE(takeSounds().empty());

    // Goes to just short of one second after the win: the time the tap above used up is taken off,
    // and one and a half frames are held back, so that the applause falls in the single frame that
    // follows.
    game().step(1.0 - (game().time() - wonAt) - 1.5 * game().frameInterval());
    EXPECT_TRUE(takeSounds().empty()) << "applause exactly 1 s after the fanfare";
    game().frames(1);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"applausi.mp3"});
    EXPECT_TRUE(hole->getEnabled());
    EXPECT_TRUE(page->getArrow()->getEnabled());
    game().step(0.5);
    EXPECT_GT(page->getArrow()->getOpacity(), 200) << "the arrow blinks in";
    game().step(0.5);
    EXPECT_LT(page->getArrow()->getOpacity(), 50) << "and out";

    // Longer than the 3 s after which an idle page would show a hint, and a whole number of the
    // arrow's one-second blinks, so the arrow is blinked out again for the tap below.
    game().step(4.0);
    EXPECT_FALSE(page->getHint().isShowing());
    EXPECT_EQ(page->getHint().getCross()->getOpacity(), 0);

    EXPECT_LT(page->getArrow()->getOpacity(), 50) << "blinked out: it still takes the tap";
    game().tap(middleOf(*page->getArrow()));
    game().step(2.2);
    ASSERT_NE(runningPage(), nullptr);
    EXPECT_EQ(runningPage()->getPageClassName(), "DigPageLayer");
}

TEST_F(EntranceTapsTest, TappingTheBlocksTheDescriptionSaysCoverTheHoleWinsEveryPage)
{
    for (dunedig::SceneTypes type : {dunedig::SCENE_TERRENO, dunedig::SCENE_MONTAGNA, dunedig::SCENE_PIRAMIDE,
                                     dunedig::SCENE_SFINGE}) {
        SCOPED_TRACE(type);
        FindEntrance* page = open(type);
        ASSERT_NE(page, nullptr);
        int taps = 0;
        // The counter also goes up on passes that only wait, so 300 bounds the whole loop, not
        // just the taps.
        for (; taps < 300 && !page->isWon(); ++taps) {
            // Asked for afresh on every pass, since a hit can remove a block and falling bricks
            // can cover or uncover the hole.
            const nlohmann::json cover = page->describe()["layout"]["cover"];
            ASSERT_TRUE(cover.is_array());
            EXPECT_EQ(cover.size(), page->holeCovers().size());
            if (cover.empty()) {
                game().step(0.5);  // bricks settling, or the check's second tick
                continue;
            }
            const auto box = dunedig::rectFromTrace(cover[0]);
            ASSERT_TRUE(box);
            tapAndWait({box->getMidX(), box->getMidY()});
        }
        EXPECT_TRUE(page->isWon()) << "after " << taps << " taps";
        EXPECT_TRUE(page->holeCovers().empty());
    }
}

TEST_F(EntranceTapsTest, TheHintComesAfterIdleTicksAndAHitPutsItOff)
{
    FindEntrance* page = open(dunedig::SCENE_MONTAGNA);
    ASSERT_NE(page, nullptr);
    const dunedig::DiggingHint& hint = page->getHint();
    // Opened one frame ago; ticks come every 0.5 s from the start.
    auto at = [this](double t) { game().step(t - game().time()); };
    at(1.45);
    EXPECT_FALSE(hint.isShowing());
    at(1.52);
    EXPECT_TRUE(hint.isShowing()) << "first hint 1.5 s after the start";
    const Point2 crossAt = hint.getCross()->getPosition();
    bool onARock = false;
    for (BloccoPietraObj* rock : page->getBlocks()) onARock |= rock->getPosition() == crossAt;
    EXPECT_TRUE(onARock) << "the cross marks a rock";

    // No new hint while one shows; taps on the ground neither cancel it nor put the next one off.
    at(2.0);
    // Asks for a hint directly, without waiting for a tick, to show that one already on screen is
    // left alone.
    page->showPicconeGhost();
    EXPECT_EQ(hint.getCross()->getOpacity(), 255) << "the hint showing was not restarted";
    EXPECT_EQ(hint.getCross()->getPosition(), crossAt);
    game().tap(kEmptyGround);
    // The first hint came at 1.5 s and lasts 3 s, so 4.45 s still falls in it and 4.55 s in the
    // one that follows at 4.5 s.
    at(4.45);
    EXPECT_TRUE(hint.isShowing()) << "a hint lasts 3 s";
    at(4.55);
    EXPECT_TRUE(hint.isShowing()) << "the next one follows 3 s after the first";
    // A single action means the second hint took the place of the first instead of running on top
    // of it.
    EXPECT_EQ(hint.getCross()->getNumberOfRunningActions(), 1u);

    // A hit just after a tick cancels the hint at once; the next comes six ticks (3 s) later.
    at(5.02);
    // The hit falls just after the tick at 5.0 s, so the six idle ticks are those from 5.5 s to
    // 8.0 s; the checks at 7.95 s and 8.05 s stand on either side of the last.
    game().tap(clearPointOf(page, page->getBlocks()[1]));
    EXPECT_FALSE(hint.isShowing());
    EXPECT_EQ(hint.getGhost()->getOpacity(), 0);
    at(7.95);
    EXPECT_FALSE(hint.isShowing());
    at(8.05);
    EXPECT_TRUE(hint.isShowing()) << "3 s after the hit";
}

TEST_F(EntranceTapsTest, ForwardArrowOnlyOnAFoundSiteAndItLeadsToTheDigPage)
{
    FindEntrance* first = open(dunedig::SCENE_MONTAGNA, 4, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getForwardButton(), nullptr);
    // The button exists on a site not yet found too, but is hidden and disabled, so callers can
    // rely on the pointer and must look at its state.
    EXPECT_FALSE(first->getForwardButton()->isVisible());
    EXPECT_FALSE(first->getForwardButton()->getEnabled());
    EXPECT_TRUE(first->getBackButton()->isVisible());

    FindEntrance* again = open(dunedig::SCENE_MONTAGNA, 4, true);
    ASSERT_NE(again, nullptr);
    dunedig::VORLA_ButtonDoubleConfirm* forward = again->getForwardButton();
    ASSERT_TRUE(forward->isVisible());
    EXPECT_TRUE(forward->getEnabled());
    tapAndWait(middleOf(*forward), 0.5);
    EXPECT_FALSE(again->isLeaving()) << "one tap only arms it";
    // The tap on the arrow must not reach the page as a dig as well.
    EXPECT_EQ(again->getBlocks()[0]->getStageIndex(), 0);
    tapAndWait(middleOf(*forward), 0.5);
    EXPECT_TRUE(again->isLeaving());
    // Leaves time for the change of page to finish before the running page is asked for its name.
    game().step(2.2);
    ASSERT_NE(runningPage(), nullptr);
    EXPECT_EQ(runningPage()->getPageClassName(), "DigPageLayer");
}

TEST_F(EntranceTapsTest, TheBackKeyOpensThePausePanelWhoseBackButtonLeadsToTheMap)
{
    FindEntrance* page = open(dunedig::SCENE_TERRENO, 3);
    ASSERT_NE(page, nullptr);
    game().key(KeyCode::KEY_BACK);
    game().frames(1);
    auto* pause = dynamic_cast<dunedig::VORLA_PauseBox*>(page->getChildByTag(dunedig::kPausePanelTag));
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(page->isLeaving());
    // middleOf reads where the button is now, so the panel has to be at rest before its button is
    // tapped.
    game().step(1.2);  // the panel slides in
    ASSERT_NE(pause->getBackButton(), nullptr);
    game().tap(middleOf(*pause->getBackButton()));
    game().step(2.2);
    ASSERT_NE(runningPage(), nullptr);
    EXPECT_EQ(runningPage()->getPageClassName(), "MapPageLayer");
}

}  // namespace
