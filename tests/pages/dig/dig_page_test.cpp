// The dig page as it opens (headless GL, virtual clock): scenery by site key, the
// trenches of the layout with the finds the pack has, the music rule, the arrows,
// a damaged pack, the trace's layout line, and what the page leaves behind.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/UserDefault.h"
#include "engine/input/KeyCode.h"
#include "framework/settings/SettingKeys.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "framework/widgets/VORLA_PauseBox.h"
#include "framework/widgets/PausePanel.h"
#include "game/site/Pickaxe.h"
#include "pages/dig/TrenchSlots.h"
#include "tests/pages/dig/DigFixture.h"
#include "tests/support/LiveCounts.h"

namespace {

using dunedig::CunettaObj;
using dunedig::DigPageLayer;

// Builds a layout in the 1024x768 design whose points lie on a slanted line, point i at (60 + 80i,
// 100 + 40i). No two points share a coordinate, so a trench's position tells which point it was
// given. The twelfth is at (940, 540).
std::string layoutOf(int points)
{
    std::string text = "<sfondo><width>1024</width><height>768</height></sfondo>\n<cunette>\n";
    for (int i = 0; i < points; ++i) {
        text += "<cunetta><xValue>" + std::to_string(60 + 80 * i) + "</xValue><yValue>" + std::to_string(100 + 40 * i) +
                "</yValue></cunetta>\n";
    }
    return text + "</cunette>\n";
}

/// Nine trenches, all on the middle of the 1024x768 design.
std::string layoutAtDesignMiddle()
{
    // The point (512, 384) is exactly half of the design in both directions, so it should land in
    // the middle of the window whatever the scale of either axis.
    std::string text = "<sfondo><width>1024</width><height>768</height></sfondo><cunette>";
    for (int i = 0; i < 9; ++i) text += "<cunetta><xValue>512</xValue><yValue>384</yValue></cunetta>";
    return text + "</cunette>";
}

// Counts the pictures of a site by asking for the nine names the page's own naming function gives.
// The expected numbers thus follow the pack in use instead of being fixed here.
int findsInPack(int key)
{
    int count = 0;
    for (int slot = 1; slot <= 9; ++slot) {
        count += engine::FileUtils::getInstance().isFileExist(dunedig::findPictureName(key, slot));
    }
    return count;
}

TEST_F(DigFixture, TheSiteKeyPicksTheSceneryAndTheFindsComeFromThePicturesThatExist)
{
    struct Case {
        int key;
        const char* word;
        const char* layoutFile;
    };
    for (const Case& c : {Case{6, "sfinge", "Cunette_Sfinge.xml"}, Case{12, "montagna", "Cunette_Montagna.xml"},
                          Case{1, "piramide", "Cunette_Piramide.xml"}}) {
        // The scenery, the layout and the trenches are chosen while the page opens, so each key
        // needs a page of its own.
        DigPageLayer* page = openQuietDig(c.key);
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->getScenery().word, c.word);
        EXPECT_EQ(page->getLayoutFile(), c.layoutFile);
        ASSERT_NE(page->getBackground(), nullptr) << "the ratio's background picture of " << c.word;
        ASSERT_NE(page->getFrontLayer(), nullptr);
        EXPECT_EQ(page->getHoleFrames().first.size(), 6u);
        EXPECT_EQ(page->getHoleFrames().second.size(), 6u);
        ASSERT_EQ(page->getTrenches().size(), 9u);

        // A set drops duplicates, so its size matches the number of pictures only if no picture
        // was left out. Together with the count of empty trenches this shows that no find was
        // buried twice.
        std::set<std::string> finds;
        int empty = 0;
        for (const CunettaObj* trench : page->getTrenches()) {
            if (trench->getEmpty()) {
                EXPECT_EQ(trench->getFileNameOggetto(), "bone_empty.png");
                ++empty;
            } else {
                finds.insert(trench->getFileNameOggetto());
                // rfind with position 0 can match only at the start of the name. The underscore
                // belongs to the prefix so that site 1 does not accept a name that begins with 12.
                EXPECT_EQ(trench->getFileNameOggetto().rfind(std::to_string(c.key) + "_", 0), 0u);
            }
            EXPECT_EQ(trench->getLevel(), 0);
            // A fresh trench shows the first frame of its own sequence, which goes with level 0.
            EXPECT_TRUE(trench->getTerra()->isFrameDisplayed(trench->getSequence().front().get())) << "stage 00 first";
        }
        EXPECT_EQ(static_cast<int>(finds.size()), findsInPack(c.key)) << "each find in one trench";
        EXPECT_EQ(page->getFindsRemaining(), findsInPack(c.key));
        EXPECT_EQ(empty, 9 - findsInPack(c.key));
        // The finds share the bar equally: five finds would give steps of 20. The division needs
        // at least one picture; a site with none has a test of its own below, where the step is 0.
        EXPECT_FLOAT_EQ(page->getProgressStep(), 100.f / static_cast<float>(findsInPack(c.key)));
        EXPECT_FLOAT_EQ(page->getBar()->getPercentage(), 0.f);
        EXPECT_FALSE(page->getBarFullBackground()->isVisible());
    }
}

TEST_F(DigFixture, ThreeFindPicturesMakeThreeFindsAndTheNinthOfTwelvePointsIsTheLastUsed)
{
    // Site 1 of a pack that has only three of its pieces and a layout of twelve points.
    std::set<std::string> leaveOut;
    // Slots 2, 5 and 9 are kept, which gives the three finds expected below. The gaps between them
    // show that the page checks all nine slots and does not stop at the first missing picture.
    for (int slot = 1; slot <= 9; ++slot) {
        if (slot != 2 && slot != 5 && slot != 9) leaveOut.insert("images/1_" + std::to_string(slot) + ".png");
    }
    PackVariant pack(leaveOut);
    pack.linkAs("images/1_9.png", "images/2_1.png");
    pack.write("data/Cunette_Piramide.xml", layoutOf(12));
    // The pack must be in use before the page opens, because that is when the page reads the
    // layout and looks for the pictures.
    usePack(pack);

    DigPageLayer* page = openQuietDig(1);
    ASSERT_NE(page, nullptr);
    // All twelve points are read from the layout, but nine trenches are made, on the first nine
    // points.
    EXPECT_EQ(page->getTrenchPoints().size(), 12u);
    ASSERT_EQ(page->getTrenches().size(), 9u);
    EXPECT_EQ(page->getFindsRemaining(), 3);
    EXPECT_NEAR(page->getProgressStep(), 33.333f, 0.001f);
    for (size_t j = 0; j < 9; ++j) {
        const engine::Point2 at = page->getTrenches()[j]->getPosition();
        // At this window size a design point keeps its coordinates. Trench 8, the last one, stands
        // at (700, 420), and the points after it stay unused.
        EXPECT_FLOAT_EQ(at.x, 60.f + 80.f * static_cast<float>(j)) << "trench " << j << " on point " << j;
        EXPECT_FLOAT_EQ(at.y, 100.f + 40.f * static_cast<float>(j));
    }
}

TEST_F(DigFixture, TheDesignMiddleOfALayoutPutsItsTrenchMidScreen)
{
    PackVariant pack;
    // Site 2 takes its trenches from the sphinx layout, so this is the file that has to be
    // replaced.
    pack.write("data/Cunette_Sfinge.xml", layoutAtDesignMiddle());
    usePack(pack);
    DigPageLayer* page = openQuietDig(2);
    ASSERT_NE(page, nullptr);
    // Guards the index below: without trenches the test stops here instead of reading past the
    // end.
    ASSERT_FALSE(page->getTrenches().empty());
    EXPECT_FLOAT_EQ(page->getTrenches()[0]->getPosition().x, windowSize.width / 2.f);
    EXPECT_FLOAT_EQ(page->getTrenches()[0]->getPosition().y, windowSize.height / 2.f);
}

// Runs the same layout in a window of another shape. The width is twice the design's 1024 but the
// height is only about 1.27 times its 768, so a page using one scale without an offset would miss
// the middle.
class WideDigFixture : public DigFixture {
protected:
    // Set in the constructor because gtest calls SetUp after it, so the size is already known when
    // the fixture prepares the game.
    WideDigFixture() { windowSize = {2048.f, 976.f}; }
};

TEST_F(WideDigFixture, TheDesignMiddleOfALayoutPutsItsTrenchMidScreen)
{
    PackVariant pack;
    pack.write("data/Cunette_Sfinge.xml", layoutAtDesignMiddle());
    usePack(pack);
    DigPageLayer* page = openQuietDig(2);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->getTrenches().empty());
    // Half of 2048 and half of 976, written as plain numbers so that the expected place does not
    // depend on any scaling code.
    EXPECT_FLOAT_EQ(page->getTrenches()[0]->getPosition().x, 1024.f);
    EXPECT_FLOAT_EQ(page->getTrenches()[0]->getPosition().y, 488.f);
    EXPECT_NEAR(moundOf(page->getTrenches()[0]).x, 1024.f, 0.5f) << "the mound is drawn around its point";
}

TEST_F(DigFixture, TheMusicTurnsToTheDigThemeOnceAndStaysSilentWhenSwitchedOff)
{
    // Names the tune set before the page opens, whether music is switched off, and how many times
    // the dig theme should then start.
    struct Case {
        const char* before;
        bool musicDisabled;
        int plays;
    };
    for (const Case& c : {Case{"maintheme2.mp3", false, 1}, Case{"maintheme.mp3", false, 0},
                          Case{"maintheme2.mp3", true, 0}}) {
        // The setting and the earlier tune have to be in place before the page opens, since the
        // page decides about its music while opening.
        engine::UserDefault::getInstance().setBoolForKey(dunedig::settingkeys::kMusicDisabled, c.musicDisabled);
        dunedig::GameManager::sharedInstance().setBackgroundSoundName(c.before);
        // Drops what earlier rounds played, so the count below covers this opening alone.
        game().audio().clearLog();
        ASSERT_NE(openQuietDig(3), nullptr);
        // The remembered name changes to the dig theme even when music is off; in that case just
        // the playing is left out.
        EXPECT_EQ(dunedig::GameManager::sharedInstance().getBackgroundSoundName(), "maintheme.mp3");
        const auto music = plays("/maintheme.mp3");
        // Fatal on purpose: with one play expected, the loop check below reads the first entry of
        // the list.
        ASSERT_EQ(static_cast<int>(music.size()), c.plays) << c.before << (c.musicDisabled ? " (off)" : "");
        if (c.plays) EXPECT_TRUE(music[0].loop);
    }
    EXPECT_FLOAT_EQ(dunedig::VORLA_AudioEngine::sharedInstance()->musicVolume(), 0.2f);
}

TEST_F(DigFixture, TheForwardArrowIsOnlyForASiteCompletedBeforeAndLeadsToCleaningOnTwoTaps)
{
    // The second argument says whether the site was completed before. With false the arrow still
    // exists, but it is hidden and disabled.
    DigPageLayer* first = openQuietDig(1, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getForwardButton(), nullptr);
    EXPECT_FALSE(first->getForwardButton()->isVisible());
    EXPECT_FALSE(first->getForwardButton()->getEnabled());
    // A hidden arrow still has a place, and the two taps go exactly there. On a visible arrow the
    // same pair would lead on to the next page.
    const engine::Point2 forward = centreOf(first->getForwardButton());
    tapThenWait(forward, 0.5);
    tapThenWait(forward, 3.0);
    // The value -1 means that no scene has been chosen to follow this page.
    EXPECT_EQ(first->getSceneToRun(), -1) << "a hidden arrow leads nowhere";
    EXPECT_EQ(first->getTrenches().size(), 9u);
    for (const CunettaObj* trench : first->getTrenches()) EXPECT_EQ(trench->getLevel(), 0) << "nothing dug there";

    DigPageLayer* again = openQuietDig(1, true);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->getForwardButton()->isVisible());
    tapThenWait(centreOf(again->getForwardButton()), 1.0);
    // The first tap leaves the next scene unset. The second comes one second later, while the
    // arrow is still armed, and its longer wait leaves time for the change of page.
    EXPECT_EQ(again->getSceneToRun(), -1) << "one tap only arms it";
    tapThenWait(centreOf(again->getForwardButton()), 2.5);
    EXPECT_EQ(pagesEntered().back(), "CleanPageLayer");
}

TEST_F(DigFixture, BackArrowAndThePausePanelsBackLeadToTheMap)
{
    DigPageLayer* page = openQuietDig(4);
    ASSERT_NE(page, nullptr);
    tapThenWait(centreOf(page->getBackButton()), 0.5);
    // The second tap confirms the first, and the 2.5 s cover the change to the map.
    tapThenWait(centreOf(page->getBackButton()), 2.5);
    EXPECT_EQ(pagesEntered().back(), "MapPageLayer");

    // The first page has been left by now, so the other way back needs a newly opened one.
    page = openQuietDig(4);
    ASSERT_NE(page, nullptr);
    game().key(engine::KeyCode::KEY_BACK);
    game().step(1.2);
    // The panel is looked up by its tag as a child of the page. The cast gives null if there is no
    // such child or it is of another type, and the assertion below then ends the test.
    auto* panel = dynamic_cast<dunedig::VORLA_PauseBox*>(page->getChildByTag(dunedig::kPausePanelTag));
    ASSERT_NE(panel, nullptr) << "the back key opens the pause panel";
    // Calls the handler of the panel's back button directly, so the test does not depend on where
    // that button is drawn.
    page->pauseBtnBackClick(panel);
    game().step(2.5);
    EXPECT_EQ(pagesEntered().back(), "MapPageLayer");
}

TEST_F(DigFixture, ASiteWithoutFindPicturesCanOnlyBeLeft)
{
    // Leaves out all nine pictures of site 7, so every trench of the page is empty.
    std::set<std::string> leaveOut;
    for (int slot = 1; slot <= 9; ++slot) leaveOut.insert("images/7_" + std::to_string(slot) + ".png");
    PackVariant pack(leaveOut);
    usePack(pack);
    DigPageLayer* page = openQuietDig(7);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getFindsRemaining(), 0);
    // With no finds there is nothing to divide 100 by, so the step has to be a plain 0.
    EXPECT_FLOAT_EQ(page->getProgressStep(), 0.f);
    ASSERT_EQ(page->getTrenches().size(), 9u);
    // Emptied so that the sounds counted below can come from the three digging taps alone.
    game().audio().clearLog();
    for (int i = 0; i < 3; ++i) digOnce(page->getTrenches()[0]);
    // Taps on the ground are ignored completely here: no deeper hole, no sound of digging or
    // missing, no burst of particles.
    EXPECT_EQ(page->getTrenches()[0]->getLevel(), 0);
    EXPECT_EQ(digSounds() + playCount("/dig3.mp3"), 0);
    EXPECT_EQ(bursts(), 0);
    game().step(10.0);  // hints find nothing to point at, and nothing hangs
    EXPECT_FALSE(page->getHint().isShowing());

    // The arrow is a button of its own and must keep working while the excavation ignores taps.
    tapThenWait(centreOf(page->getBackButton()), 0.5);
    tapThenWait(centreOf(page->getBackButton()), 2.5);
    EXPECT_EQ(pagesEntered().back(), "MapPageLayer");
}

TEST_F(DigFixture, ThePageLineOfTheTraceTellsWhereTheTrenchesAndThePrizeAre)
{
    DigPageLayer* page = openQuietDig(5);
    ASSERT_NE(page, nullptr);
    // Earlier pages may have written lines of the same kind, so the last one is taken as that of
    // the page just opened.
    const auto lines = traced("page");
    ASSERT_FALSE(lines.empty());
    const nlohmann::json& layout = lines.back()["layout"];
    EXPECT_EQ(layout["site"], 5);
    ASSERT_EQ(layout["trenches"].size(), 9u);
    int finds = 0;
    for (size_t j = 0; j < 9; ++j) {
        const nlohmann::json& trench = layout["trenches"][j];
        // The boolean counts as 0 or 1, so the sum is the number of trenches the trace marks as
        // holding a find.
        finds += trench["find"].get<bool>();
        EXPECT_EQ(trench["find"].get<bool>(), !page->getTrenches()[j]->getEmpty());
        // The rectangle is written as x, y, width, height. For 100, 200, 80, 60 the middle is
        // (140, 230), which should be where the fixture finds the mound.
        const engine::Point2 middle{trench["rect"][0].get<float>() + trench["rect"][2].get<float>() / 2.f,
                                    trench["rect"][1].get<float>() + trench["rect"][3].get<float>() / 2.f};
        EXPECT_NEAR(middle.x, moundOf(page->getTrenches()[j]).x, 0.5f);
        EXPECT_NEAR(middle.y, moundOf(page->getTrenches()[j]).y, 0.5f);
    }
    EXPECT_EQ(finds, page->getFindsRemaining());
    // The prize rectangle is given at its full size from the start, although the button has not
    // grown yet. A 768 high window gives a height of 614.4.
    const nlohmann::json& prize = layout["prize"];
    EXPECT_NEAR(prize[0].get<float>() + prize[2].get<float>() / 2.f, windowSize.width / 2.f, 0.5f);
    EXPECT_NEAR(prize[3].get<float>(), windowSize.height * 0.8f, 0.5f) << "its size once grown";
}

TEST_F(DigFixture, LeavingThePageFreesItsLayersAndTouchObjects)
{
    // The map as the dig page's way back finds it: entered through curtains.
    dunedig::VORLA_PageLayer* entrance = open(dunedig::SCENE_PIRAMIDE);
    ASSERT_NE(entrance, nullptr);
    entrance->pauseBtnBackClick(entrance);  // the entrance page's way back, from its pause panel
    game().step(2.5);
    ASSERT_EQ(pagesEntered().back(), "MapPageLayer");
    // The counts are taken with the map on screen, reached through the entrance page's way back,
    // so that the map at the end of the test is in the same state and can be compared exactly.
    const int layersWithMap = testsupport::liveLayers();
    const int objectsWithMap = testsupport::liveTouchObjects();
    const long nodesWithMap = engine::Node::liveNodeCount();

    DigPageLayer* page = openDig(1);
    ASSERT_NE(page, nullptr);
    // Dig one trench out (its find flies off), tap the creature that shows, open the panel.
    CunettaObj* trench = page->getTrenches()[0];
    digOut(trench);
    // Starts the Egyptian without a pause. After 4 s he is well inside the window, where a tap can
    // reach him.
    page->getCreatures().startAppearance(dunedig::DigCreatures::Egyptian, 0.f);
    game().step(4.0);
    tapThenWait(centreOf(page->getCreatures().getSprite(dunedig::DigCreatures::Egyptian)), 0.5);
    game().key(engine::KeyCode::KEY_BACK);
    game().step(1.2);
    ASSERT_NE(page->getChildByTag(dunedig::kPausePanelTag), nullptr);
    // The page is left 1.7 s after the hit, before his reaction would have ended, and with the
    // pause panel still open. Both must be released with the page although neither has finished.
    page->pauseBtnBackClick(page);
    game().step(2.5);
    ASSERT_EQ(pagesEntered().back(), "MapPageLayer");
    // Two more frames go by before counting, so that objects let go at the end of a frame have had
    // time to disappear.
    game().frames(2);

    // The counts must be equal, not just close: a higher number means that something of the dig
    // page is still held, a lower one that the map has lost something.
    EXPECT_EQ(testsupport::liveLayers(), layersWithMap);
    EXPECT_EQ(testsupport::liveTouchObjects(), objectsWithMap);
    EXPECT_EQ(engine::Node::liveNodeCount(), nodesWithMap);
}

}  // namespace
