// Digging on the dig page with real touches on the virtual clock (headless GL): stage
// by stage, the swing gate, the shared sound timer, overlapping and dug-out trenches,
// the finds' flight, the bar, the win and the prize, and the hint.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "game/site/Pickaxe.h"
#include "tests/pages/dig/DigFixture.h"

namespace {

using dunedig::CunettaObj;
using dunedig::DigCreatures;
using dunedig::DigPageLayer;

/// A pack whose site 1 has the pieces `slots` only.
std::set<std::string> site1Without(const std::set<int>& slots)
{
    // The result lists the names to leave out, not those to keep: {4} gives eight names, and an
    // empty set gives all nine, a site without finds.
    std::set<std::string> leaveOut;
    for (int slot = 1; slot <= 9; ++slot) {
        if (!slots.count(slot)) leaveOut.insert("images/1_" + std::to_string(slot) + ".png");
    }
    return leaveOut;
}

// One tap for each of the six stages, so a trench set to this is dug out with six taps and the
// tests can count on it.
const std::vector<int> kQuick{1, 1, 1, 1, 1, 1};

// Adds two helpers to the fixture: a search for free ground, and a direct question to the page's
// touch handler about whether it claims a point.
class DiggingTest : public DigFixture {
protected:
    /// A point on no trench and no arrow.
    static engine::Point2 missPoint(DigPageLayer* page)
    {
        // Tries a grid over the middle of the 1024x768 window, from 30% to 70% of its width and
        // from 35% to 95% of its height. Where the trenches lie depends on the layout, so a fixed
        // point could hit one.
        for (float y = 0.35f; y < 0.95f; y += 0.02f) {
            for (float x = 0.3f; x < 0.7f; x += 0.02f) {
                const engine::Point2 p{x * 1024.f, y * 768.f};
                if (!page->getCunetta(p) && !page->getBackButton()->containsTouchLocation(p)) return p;
            }
        }
        // Reported as a failure, since the point (0, 0) returned afterwards has not been checked
        // for trenches or buttons.
        ADD_FAILURE() << "no free point on the excavation";
        return {};
    }

    /// What the page's own handler answers for a finger down at `at` (the touch is then lifted).
    bool claims(DigPageLayer* page, engine::Point2 at)
    {
        // Asks the listener itself instead of sending the touch through the game, because the
        // answer wanted is its return value. The handler still does its work, so sounds and a
        // swing can follow.
        auto* listener = dynamic_cast<engine::EventListenerTouchOneByOne*>(page->getTouchListener());
        engine::RefPtr<engine::Touch> touch(new engine::Touch(0, at));
        // The RefPtr holds a reference of its own, so this gives back the one that came with new.
        // The touch then lives until the function returns.
        touch->release();
        return listener->onTouchBegan(touch.get(), nullptr);
    }
};

TEST_F(DiggingTest, ATrenchTakesSixToElevenTapsAndTheFirstAlwaysShowsFrameOne)
{
    // The taps needed are the sum over the six stages: 2+2+2+2+2+1 makes 11, and 1+2+1+2+1+1 makes
    // 8. The last entry belongs to the first stage, so a list ending in 1 opens frame 01 with the
    // first tap.
    struct Case {
        std::vector<int> taps;
        int needed;
    };
    for (const Case& c : {Case{{2, 2, 2, 2, 2, 1}, 11}, Case{{1, 1, 1, 1, 1, 1}, 6}, Case{{1, 2, 1, 2, 1, 1}, 8}}) {
        DigPageLayer* page = openQuietDig(2);
        ASSERT_NE(page, nullptr);
        CunettaObj* trench = page->getTrenches()[0];
        trench->setTapsPerLevel(c.taps);
        const dunedig::HoleSequence frames = trench->getSequence();
        digOnce(trench);
        EXPECT_TRUE(trench->getTerra()->isFrameDisplayed(frames[1].get())) << "the first tap shows frame 01";
        // Runs from the second tap to the last but one, so the final tap can be checked
        // separately.
        for (int tap = 2; tap < c.needed; ++tap) {
            digOnce(trench);
            ASSERT_FALSE(trench->getLocked()) << "tap " << tap << " of " << c.needed;
            ASSERT_TRUE(trench->getTerra()->isVisible());
        }
        // Frame 5 is the last of the six. One more tap does not show another frame but uncovers
        // the trench.
        EXPECT_TRUE(trench->getTerra()->isFrameDisplayed(frames[5].get())) << "the deepest hole before the last tap";
        digOnce(trench);
        EXPECT_TRUE(trench->getLocked()) << c.needed << " taps";
        EXPECT_FALSE(trench->getTerra()->isVisible()) << "the mound is gone";
        EXPECT_EQ(trench->getLocalZOrder(), 10) << "the find is drawn above the front layer";
        // A trench that is dug out leaves this list, so the indices of the others move. Tests that
        // go on digging keep pointers, not indices.
        EXPECT_EQ(page->getTrenches().size(), 8u);
    }
}

TEST_F(DiggingTest, RandomTapsPerStageAreOneOrTwoAndTheFirstStageTakesOne)
{
    DigPageLayer* page = openQuietDig(3);
    ASSERT_NE(page, nullptr);
    std::set<int> seen;
    for (const CunettaObj* trench : page->getTrenches()) {
        const std::vector<int>& taps = trench->getTapsPerLevel();
        ASSERT_EQ(taps.size(), 6u);
        // The list is used from its end, so the last entry is the first stage, which takes a
        // single tap.
        EXPECT_EQ(taps.back(), 1);
        for (int n : taps) {
            EXPECT_TRUE(n == 1 || n == 2);
            seen.insert(n);
        }
    }
    // The nine fixed last entries already supply the 1, so this asks for at least one 2 among the
    // other 45 entries.
    EXPECT_EQ(seen.size(), 2u) << "nine trenches draw both counts";
}

TEST_F(DiggingTest, ATapWhileThePickaxeSwingsDoesNothingAtAll)
{
    DigPageLayer* page = openQuietDig(2);
    ASSERT_NE(page, nullptr);
    CunettaObj* trench = page->getTrenches()[0];
    trench->setTapsPerLevel({2, 2, 2, 2, 2, 1});
    // The scorpion is given 4 s to walk into view, so that the tap on it later fails because of
    // the swing and not because it is out of reach.
    page->getCreatures().startAppearance(DigCreatures::Scorpion, 0.f);
    game().step(4.0);
    engine::Sprite* scorpion = page->getCreatures().getSprite(DigCreatures::Scorpion);

    // Just 0.1 s is waited, so the pickaxe is still swinging when the next taps come.
    tapThenWait(moundOf(trench), 0.1);
    ASSERT_EQ(trench->getLevel(), 1);
    const int burstsAfterFirst = bursts();
    EXPECT_EQ(burstsAfterFirst, 2) << "dust and debris";
    // Emptied after the first tap's own sound, so that the silence checked below covers the two
    // blocked taps.
    game().audio().clearLog();

    tapThenWait(moundOf(trench), 0.05);
    tapThenWait(centreOf(scorpion), 0.05);
    EXPECT_EQ(trench->getLevel(), 1);
    // The tap count is at 1 when a stage begins. It stays there after the blocked tap and becomes
    // 2 with the tap after the swing.
    EXPECT_EQ(trench->getTapCount(), 1);
    EXPECT_EQ(bursts(), burstsAfterFirst);
    EXPECT_TRUE(plays(".mp3").empty()) << "no sound at all";
    EXPECT_NE(scorpion->getActionByTag(DigCreatures::kScorpionWalkTag), nullptr) << "the scorpion was not hit";

    // About 0.4 s have passed since the first tap by now, and the swing is over.
    game().step(0.2);
    tapThenWait(moundOf(trench), 0.34);
    EXPECT_EQ(trench->getTapCount(), 2) << "after the swing the next tap counts";
}

TEST_F(DiggingTest, DiggingAndMissSoundsShareOneGapOfAThirdOfASecond)
{
    struct Case {
        bool firstOnTrench;
        bool secondOnTrench;
        double gap;
        int digSounds;
        int missSounds;
    };
    // The gap is a third of a second, about 0.333 s: 0.32 falls just short of it and 0.36 just
    // beyond. The two numbers at the end are the digging and the miss sounds expected.
    const Case cases[] = {
        {true, true, 0.32, 1, 0},  {true, true, 0.36, 2, 0},  {true, false, 0.32, 1, 0},
        {true, false, 0.36, 1, 1}, {false, true, 0.32, 0, 1}, {false, false, 0.36, 0, 2},
    };
    for (const Case& c : cases) {
        // A new page for each case, so that neither the sound timer nor the holes of the case
        // before play a part.
        DigPageLayer* page = openQuietDig(4);
        ASSERT_NE(page, nullptr);
        const engine::Point2 miss = missPoint(page);
        game().audio().clearLog();
        tapThenWait(c.firstOnTrench ? moundOf(page->getTrenches()[0]) : miss, c.gap);
        tapThenWait(c.secondOnTrench ? moundOf(page->getTrenches()[1]) : miss, 0.05);
        EXPECT_EQ(digSounds(), c.digSounds) << c.firstOnTrench << c.secondOnTrench << " " << c.gap;
        EXPECT_EQ(playCount("/dig3.mp3"), c.missSounds) << c.firstOnTrench << c.secondOnTrench << " " << c.gap;
        // Both taps raise dust, and a hit trench adds debris: two hits give 4 bursts, two misses
        // 2. This holds at 0.32 s as well, so the second tap does its work even when its sound is
        // held back.
        EXPECT_EQ(bursts(), 2 + c.firstOnTrench + c.secondOnTrench) << "debris only where a trench is hit";
    }
}

TEST_F(DiggingTest, WhereTrenchesOverlapTheFirstMadeTakesTheTap)
{
    DigPageLayer* page = openQuietDig(5);
    ASSERT_NE(page, nullptr);
    CunettaObj* first = page->getTrenches()[0];
    CunettaObj* later = page->getTrenches()[3];
    // Same place and same scale, so the two trenches cover the same ground and only their order
    // can decide between them.
    later->setPosition(first->getPosition());
    later->setScale(first->getScale());
    digOnce(first);
    EXPECT_EQ(first->getLevel(), 1);
    EXPECT_EQ(later->getLevel(), 0);
    // A trench that was not touched already has a tap count of 1, so this value means that the tap
    // did not reach it.
    EXPECT_EQ(later->getTapCount(), 1);
}

TEST_F(DiggingTest, TheButtonsTakeTapsOnThemAndADugOutTrenchIsAMiss)
{
    PackVariant pack(site1Without({}));
    usePack(pack);
    DigPageLayer* page = openQuietDig(1);
    ASSERT_NE(page, nullptr);
    // Without finds every tap is ignored; one find makes the page playable.
    ASSERT_EQ(page->getFindsRemaining(), 0);
    EXPECT_FALSE(claims(page, moundOf(page->getTrenches()[0])));

    PackVariant oneFind(site1Without({4}));
    usePack(oneFind);
    // The finds are counted while the page opens, so the new pack needs a newly opened page.
    page = openQuietDig(1);
    ASSERT_EQ(page->getFindsRemaining(), 1);
    CunettaObj* empty = nullptr;
    for (CunettaObj* trench : page->getTrenches()) {
        if (trench->getEmpty() && !empty) empty = trench;
    }
    ASSERT_NE(empty, nullptr);
    empty->setTapsPerLevel(kQuick);
    // Noted while the mound is still there, because the same spot is tapped again once the trench
    // is gone.
    const engine::Point2 place = moundOf(empty);
    // The page's handler turns down a touch on the arrow, which leaves it for the arrow's own
    // listener.
    EXPECT_FALSE(claims(page, centreOf(page->getBackButton()))) << "the arrow's, not the excavation's";
    game().step(0.34);
    digOut(empty);
    ASSERT_TRUE(empty->getLocked());
    EXPECT_EQ(page->getProgress(), 0.f) << "an empty trench leaves the bar";
    EXPECT_FALSE(empty->getTerra()->isVisible());
    // Longer than the gap between digging sounds, so the miss sound below is not held back by the
    // last dig.
    game().step(0.4);
    game().audio().clearLog();
    // Only if no other trench lies under the same place is it a plain miss.
    if (page->getCunetta(place) == nullptr) {
        // A miss is not claimed, yet it is still answered: the handler plays the miss sound and
        // then returns false.
        EXPECT_FALSE(claims(page, place));
        EXPECT_EQ(playCount("/dig3.mp3"), 1);
        EXPECT_EQ(digSounds(), 0);
    }
}

TEST_F(DiggingTest, ThreeFindsFillTheBarInThirdsAndThePrizeComesAfterTheLastIsCaught)
{
    PackVariant pack(site1Without({2, 4, 5}));
    usePack(pack);
    DigPageLayer* page = openQuietDig(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getFindsRemaining(), 3);
    std::vector<CunettaObj*> finds;
    std::vector<CunettaObj*> empties;
    for (CunettaObj* trench : page->getTrenches()) {
        trench->setTapsPerLevel(kQuick);
        (trench->getEmpty() ? empties : finds).push_back(trench);
    }
    ASSERT_EQ(finds.size(), 3u);

    for (int tap = 0; tap < 5; ++tap) digOnce(empties[0]);
    // The sixth tap is sent as a bare touch without stepping the clock, so the checks below see
    // the page at the very moment of the dig-out.
    game().touchDown(0, moundOf(empties[0]));
    game().touchUp(0);
    ASSERT_TRUE(empties[0]->getLocked());
    // Looks up a trench in the page's description. The index comes from getAllTrenches, which
    // keeps the dug-out ones and has the same order as the description.
    auto layoutOf = [&](const CunettaObj* trench) {
        const auto& all = page->getAllTrenches();
        return page->describe()["layout"]["trenches"][std::find(all.begin(), all.end(), trench) - all.begin()];
    };
    EXPECT_EQ(layoutOf(empties[0])["dug"], true);
    EXPECT_EQ(layoutOf(finds[0])["dug"], false);
    EXPECT_FLOAT_EQ(page->getProgress(), 0.f);
    EXPECT_EQ(page->getGhostCountdown(), DigPageLayer::kHintTicks) << "digging an empty trench still resets the hint";

    const float expected[] = {33.333f, 66.667f, 100.f};
    for (int i = 0; i < 2; ++i) {
        digOut(finds[i]);
        // Gives the bar time to finish moving to its new value.
        game().step(1.1);
        EXPECT_NEAR(page->getBar()->getPercentage(), expected[i], 0.01f);
        EXPECT_FALSE(page->getBarFullBackground()->isVisible());
    }
    EXPECT_EQ(playCount("/yeah.mp3"), 0);
    // A find takes 4.9 s from being uncovered to being caught, so both are in by now. The
    // remaining count goes down with the catch, not with the dig-out.
    game().step(5.0);
    ASSERT_EQ(page->getFindsRemaining(), 1) << "two caught";

    for (int tap = 0; tap < 5; ++tap) digOnce(finds[2]);
    ASSERT_FALSE(finds[2]->getLocked());
    // The clock is read right before the last tap and does not move during it, so the flight can
    // be timed from here.
    const double lastDigAt = game().time();
    game().touchDown(0, moundOf(finds[2]));
    game().touchUp(0);
    ASSERT_TRUE(finds[2]->getLocked());
    EXPECT_EQ(playCount("/yeah.mp3"), 1) << "with the last dig-out";
    EXPECT_TRUE(page->getBarFullBackground()->isVisible());
    game().step(1.05);
    EXPECT_NEAR(page->getBar()->getPercentage(), 100.f, 0.01f);

    // Brings the clock to 4.85 s after the last dig-out, just before the catch. The 0.1 s step
    // after it passes 4.9 s.
    game().step(4.9 - 1.05 - 0.05);
    EXPECT_EQ(playCount("/applausi.mp3"), 0);
    EXPECT_EQ(page->getFindsRemaining(), 1);
    game().step(0.1);
    const auto applause = plays("/applausi.mp3");
    ASSERT_EQ(applause.size(), 1u);
    EXPECT_NEAR(applause[0].time - lastDigAt, 4.9, 0.04) << "caught 4.9 s after it was uncovered";
    EXPECT_EQ(page->getFindsRemaining(), 0);
    EXPECT_FLOAT_EQ(page->getPrizeButton()->getScale(), 0.f);
    EXPECT_EQ(layoutOf(finds[2])["dug"], true);
    EXPECT_EQ(page->describe()["layout"]["prizeShown"], false);

    // The prize is due 2 s after the applause. This stops just before that, and the next 0.15 s go
    // past it.
    game().step(1.9);
    EXPECT_EQ(playCount("/boing.mp3"), 0);
    EXPECT_FLOAT_EQ(page->getPrizeButton()->getScale(), 0.f);
    game().step(0.15);
    const auto boing = plays("/boing.mp3");
    ASSERT_EQ(boing.size(), 1u);
    EXPECT_NEAR(boing[0].time - applause[0].time, 2.0, 0.04);
    EXPECT_GT(page->getPrizeButton()->getScale(), 0.f);
    EXPECT_EQ(page->describe()["layout"]["prizeShown"], false) << "still growing";
    // The button needs this time to reach its full size; the description calls it shown from then
    // on, not from the first moment of growing.
    game().step(1.0);
    EXPECT_NEAR(page->getPrizeButton()->getScale(), page->getWinScale(), 1e-3f);
    EXPECT_EQ(page->describe()["layout"]["prizeShown"], true);
    EXPECT_EQ(page->getPickaxe()->getOpacity(), 0);
    EXPECT_EQ(page->getBackButton()->getOpacity(), 0);

    // Won: the excavation and the creatures take no more taps; the prize leads on.
    game().audio().clearLog();
    // Remembered so that the tap on this trench, which has not been dug out, can be shown to
    // change nothing after the win.
    const int level = empties[1]->getLevel();
    page->getCreatures().startAppearance(DigCreatures::Egyptian, 0.f);
    game().step(4.0);
    tapThenWait(moundOf(empties[1]), 0.4);
    tapThenWait(centreOf(page->getCreatures().getSprite(DigCreatures::Egyptian)), 0.4);
    EXPECT_EQ(empties[1]->getLevel(), level);
    EXPECT_EQ(digSounds() + playCount("/dig3.mp3") + playCount("/colpito_10.mp3"), 0);
    EXPECT_FALSE(page->getCreatures().getCreatureHit());
    // The prize button leads on after a single tap, unlike the arrows.
    tapThenWait(centreOf(page->getPrizeButton()), 2.5);
    EXPECT_EQ(pagesEntered().back(), "CleanPageLayer");
}

TEST_F(DiggingTest, TheHintComesAtThreeSecondsThenEverySixOnlyOnTrenchesWithAFind)
{
    // A single find means a single trench the hint may point at, so its position can be checked
    // exactly although the choice is random when there are more.
    PackVariant pack(site1Without({6}));
    usePack(pack);
    DigPageLayer* page = openQuietDig(1);
    ASSERT_NE(page, nullptr);
    CunettaObj* find = nullptr;
    for (CunettaObj* trench : page->getTrenches()) {
        if (!trench->getEmpty()) find = trench;
    }
    ASSERT_NE(find, nullptr);
    const double start = game().time();
    // Steps to a time counted from the opening of the page, so the checks do not add up the errors
    // of earlier steps.
    auto until = [&](double at) { game().step(start + at - game().time()); };
    const engine::Sprite* cross = page->getHint().getCross();

    until(2.9);
    EXPECT_FALSE(page->getHint().isShowing());
    until(3.1);
    ASSERT_TRUE(page->getHint().isShowing());
    EXPECT_EQ(cross->getPosition(), find->getPosition()) << "the only trench with a find";
    until(3.3);
    // The cross is still fading in at this moment. Had the second request started the hint again,
    // the opacity would have dropped back instead of rising in the next frame.
    const uint8_t fading = cross->getOpacity();
    page->showPicconeGhost();
    game().frames(1);
    EXPECT_GT(cross->getOpacity(), fading) << "a hint in progress is not started again";
    // The second hint is due at 3 + 6 = 9 s, so it is checked 0.1 s before and after that.
    until(8.9);
    EXPECT_FALSE(page->getHint().isShowing());
    until(9.1);
    EXPECT_TRUE(page->getHint().isShowing());
    EXPECT_EQ(cross->getPosition(), find->getPosition());

    // Digging cancels the hint and puts the next one six seconds off.
    until(10.0);
    digOnce(find);
    EXPECT_FALSE(page->getHint().isShowing());
    // The dig sets the countdown back to its full length, whatever was left of it.
    EXPECT_EQ(page->getGhostCountdown(), DigPageLayer::kHintTicks);
    EXPECT_EQ(page->getHint().getGhost()->getOpacity(), 0);
    // This is still within the six seconds since the dig; the 0.7 s added below go past them and
    // bring the hint back.
    game().step(5.5);
    EXPECT_FALSE(page->getHint().isShowing());
    game().step(0.7);
    EXPECT_TRUE(page->getHint().isShowing());

    // No more hints once the last find is uncovered, though it is not caught yet.
    find->setTapsPerLevel(kQuick);
    digOut(find);
    // Long enough for two more hints, and also beyond the 4.9 s the find needs to be caught, so
    // both the flight and the time after it are covered.
    game().step(12.0);
    EXPECT_FALSE(page->getHint().isShowing());
}

}  // namespace
