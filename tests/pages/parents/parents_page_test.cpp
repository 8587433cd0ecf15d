// The parents' page: its switches, its reset and its life on the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/ScrollView.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "pages/parents/VORLA_CheckBox.h"
#include "tests/pages/parents/ParentsFixture.h"
#include "tests/support/PackCopy.h"

namespace {

using namespace engine;
using dunedig::VORLA_CheckBox;
using dunedig::VORLA_InfoLayer;

// An absent key reads as false. The switch keys say "disabled", so a checked switch goes with
// false, and a fresh store means sound and music are on.
bool stored(const char* key) { return UserDefault::getInstance().getBoolForKey(key, false); }

/// Whether the store file on disk says `key` is true (the switches flush at once).
bool flushed(const char* key)
{
    // A second UserDefault is built on the same folder, so it reads the file and not what the
    // running instance holds in memory.
    UserDefault fromDisk(FileUtils::getInstance().getWritablePath());
    return fromDisk.getBoolForKey(key, false);
}

TEST_F(ParentsFixture, SoundSwitchShowsOnAndEachTapStoresTheOtherState)
{
    VORLA_InfoLayer* page = openParentsPage();
    ASSERT_NE(page, nullptr);
    VORLA_CheckBox* sound = page->getSoundSwitch();
    ASSERT_TRUE(sound->getChecked());
    EXPECT_TRUE(sound->getImageCheck()->isVisible());

    tapNode(sound);
    EXPECT_TRUE(stored("SFX_DISABLED"));
    EXPECT_TRUE(flushed("SFX_DISABLED"));
    EXPECT_FALSE(sound->getChecked());
    EXPECT_FALSE(sound->getImageCheck()->isVisible());
    // Empties the log so that the playCount() below finds sounds from here on alone.
    game().audio().clearLog();
    EXPECT_EQ(dunedig::VORLA_AudioEngine::sharedInstance()->playEffect("boing.mp3"), -1) << "effects are off";

    // The state has to change before the click sound is asked for, else the click would be
    // swallowed as the effects were still off.
    tapNode(sound);
    EXPECT_FALSE(stored("SFX_DISABLED"));
    EXPECT_FALSE(flushed("SFX_DISABLED"));
    EXPECT_TRUE(sound->getImageCheck()->isVisible());
    EXPECT_EQ(playCount("tap2_fase1.mp3"), 1) << "the switch clicks once it is on again";
}

TEST_F(ParentsFixture, SwitchesStartFromTheStoredSettings)
{
    // Stored before the page opens, because the switches take their state when the page is built.
    UserDefault::getInstance().setBoolForKey("SFX_DISABLED", true);
    VORLA_InfoLayer* page = openParentsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->getSoundSwitch()->getChecked());
    EXPECT_FALSE(page->getSoundSwitch()->getImageCheck()->isVisible());
    EXPECT_TRUE(page->getMusicSwitch()->getChecked());
}

TEST_F(ParentsFixture, MusicSwitchStopsAndRestartsTheMainTheme)
{
    auto* audio = dunedig::VORLA_AudioEngine::sharedInstance();
    // The id ties the stop in the log to this very playback rather than to another sound.
    const int playing = audio->playBackgroundMusic("maintheme2.mp3", true);
    ASSERT_GE(playing, 0);
    VORLA_InfoLayer* page = openParentsPage();
    ASSERT_NE(page, nullptr);
    game().audio().clearLog();

    tapNode(page->getMusicSwitch());
    EXPECT_TRUE(stored("MUSIC_DISABLED"));
    EXPECT_TRUE(flushed("MUSIC_DISABLED"));
    bool stopped = false;
    for (const auto& call : game().audio().log()) stopped |= call.op == "stop" && call.id == playing;
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(plays("maintheme2.mp3").empty());

    tapNode(page->getMusicSwitch());
    EXPECT_FALSE(stored("MUSIC_DISABLED"));
    auto started = plays("maintheme2.mp3");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].loop);
    // The engine must hold the id of the restarted playback, or its next stop would miss it.
    EXPECT_EQ(audio->backgroundMusicId(), started[0].id);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.2f);
    // musicVolume() is just the engine's own value; the log shows that 0.2 also reached the
    // playback that was started.
    bool atVolume = false;
    for (const auto& call : game().audio().log()) {
        atVolume |= call.op == "volume" && call.id == started[0].id && call.volume == 0.2f;
    }
    EXPECT_TRUE(atVolume);
}

TEST_F(ParentsFixture, ResetDeletesTheProgressFileOnlyWhenConfirmed)
{
    const auto progress = game().dataDir() / "found_file.xml";
    std::ofstream(progress) << "<root><oggetto id=\"1\" found=\"1\"/></root>\n";
    VORLA_InfoLayer* page = openParentsPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getResetButton(), nullptr);

    tapNode(page->getResetButton());
    game().step(kSlideIn);
    ASSERT_NE(page->getResetBox(), nullptr);
    EXPECT_EQ(page->getResetBox()->getLocalZOrder(), VORLA_InfoLayer::kMessageBoxZOrder);
    tapNode(page->getResetBox()->getNoButton());
    game().step(kSlideOut);
    EXPECT_EQ(page->getResetBox(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(progress));

    tapNode(page->getResetButton());
    game().step(kSlideIn);
    ASSERT_NE(page->getResetBox(), nullptr);
    tapNode(page->getResetBox()->getYesButton());
    // Checked before the box slides out: the file goes on the tap of Yes itself, not at the end of
    // the animation.
    EXPECT_FALSE(std::filesystem::exists(progress));
    game().step(kSlideOut);
    EXPECT_EQ(page->getResetBox(), nullptr);
    EXPECT_EQ(parentsPage(), page) << "the parents' page stays open";

    // Without a progress file the reset does nothing, quietly.
    tapNode(page->getResetButton());
    game().step(kSlideIn);
    tapNode(page->getResetBox()->getYesButton());
    game().step(kSlideOut);
    EXPECT_FALSE(std::filesystem::exists(progress));
}

TEST_F(ParentsFixture, ResetCanBeSwitchedOffByTheStoredSetting)
{
    // This key works the other way round from the switches: false takes the button away, and
    // without the key it is there, as the reset test shows.
    UserDefault::getInstance().setBoolForKey(VORLA_InfoLayer::kResetEnabledKey, false);
    VORLA_InfoLayer* page = openParentsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getResetButton(), nullptr);
    EXPECT_NE(page->getSoundSwitch(), nullptr);
}

TEST_F(ParentsFixture, ParentsPageIsModalAndClosesByButtonOrBackKey)
{
    VORLA_InfoLayer* page = openParentsPage();
    ASSERT_NE(page, nullptr);
    // A second call while the page is open must not stack another one. The children are counted,
    // since a lookup by tag would show one page either way.
    menu()->showInfoLayer();
    int pages = 0;
    for (Node* child : menu()->getChildren()) pages += dynamic_cast<VORLA_InfoLayer*>(child) != nullptr;
    EXPECT_EQ(pages, 1);

    // The obelisk is ignored while the page is open, by touch and by its handler.
    tapNode(menu()->getObelisk());
    // Calls the handler directly, as the page above stops real touches; the menu has to refuse by
    // itself as well.
    menu()->puzzlesButtonClick(menu()->getObelisk());
    EXPECT_TRUE(menu()->getObelisk()->getEnabled());
    EXPECT_EQ(playCount("Obelisco.mp3"), 0);

    tapNode(page->getCloseButton());
    game().step(kSlideOut);
    EXPECT_EQ(parentsPage(), nullptr);
    EXPECT_TRUE(menu()->isKeyBackButtonEnabled());

    ASSERT_NE(openParentsPage(), nullptr);
    game().key(KeyCode::KEY_BACK);
    game().step(kSlideOut);
    EXPECT_EQ(parentsPage(), nullptr);
    EXPECT_EQ(menu()->getExitBox(), nullptr);
}

TEST_F(ParentsFixture, AColumnTooTallEvenShrunkOpensAtItsTopAndScrolls)
{
    // A translation whose reset text runs for many lines.
    testsupport::PackCopy pack;
    std::string longText;
    // Forty copies of 33 characters make 1320, more than the column can hold even at its smallest
    // scale.
    for (int i = 0; i < 40; ++i) longText += "Every find will be hidden again. ";
    pack.put("lang/Localized_en", "\"reset_map\" = \"" + longText + "\";\n");
    FileUtils::getInstance().setAssetRoot(pack.root().string());
    // Strings may have been loaded from the real pack already; dropping them after the root
    // changes makes the page read the copy.
    dunedig::resetLocalizedStringsForTesting();
    VORLA_InfoLayer* page = openParentsPage();
    dunedig::resetLocalizedStringsForTesting();
    ASSERT_NE(page, nullptr);
    // At its smallest allowed scale the cell is still too tall, so from here on scrolling has to
    // do the rest.
    EXPECT_FLOAT_EQ(page->getSettingsCell()->getScale(), VORLA_InfoLayer::kMinimumCellScale);

    ScrollView* scroll = page->getScrollView();
    const float viewTop = scroll->convertToWorldSpace({0.f, scroll->getViewSize().height}).y;
    const Node* cell = page->getSettingsCell();
    // The cell's top edge plus the gap above it should meet the view's top. The gap shrinks with
    // the cell: a spacing of 20 at scale 0.5 counts as 10.
    EXPECT_NEAR(cell->convertToWorldSpace({0.f, cell->getContentSize().height}).y + page->getCellSpacing() * cell->getScale(),
                viewTop, 1.f)
        << "the column opens at its top";

    const Point2 corner = scroll->convertToWorldSpace({0.f, 0.f});
    const Point2 from{corner.x + 0.1f * scroll->getViewSize().width, corner.y + 0.5f * scroll->getViewSize().height};
    const float before = scroll->getContentOffset().y;
    game().drag(from, from + Point2{0.f, 120.f}, 0.5);
    // Leaves the list a second to settle. Had it sprung back, the offset would be near `before`
    // again; it must keep more than 50 of the 120 dragged, which leaves room for what a drag loses
    // on the way.
    game().step(1.0);
    EXPECT_GT(scroll->getContentOffset().y, before + 50.f) << "and stays where it was dragged";
    EXPECT_NE(parentsPage(), nullptr) << "a drag closes nothing";
}

TEST_F(ParentsFixture, OnlyTheVisiblePartOfAButtonTheListCutsTakesTaps)
{
    VORLA_InfoLayer* page = openParentsPage();
    ASSERT_NE(page, nullptr);
    ScrollView* scroll = page->getScrollView();
    dunedig::VORLA_Button* reset = page->getResetButton();
    ASSERT_NE(reset, nullptr);
    // Scroll the list so that the view's lower edge runs through the middle of the button.
    const float viewBottom = scroll->convertToWorldSpace({0.f, 0.f}).y;
    // Moving the offset moves the content by the same amount: with the centre at 300 and the edge
    // at 100, -200 is added and the button comes down to the edge.
    scroll->setContentOffset(scroll->getContentOffset() + Point2{0.f, viewBottom - centreOf(reset).y});
    game().frames(1);
    const Point2 middle = centreOf(reset);
    ASSERT_NEAR(middle.y, viewBottom, 1.f);
    // The bounding box is in the parent's units, so the container's scale turns it into window
    // pixels. A height of 80 at scale 0.5 gives 10, which puts the taps in the middle of either
    // half.
    const float quarter = reset->getBoundingBox().size.height * scroll->getContainer()->getScaleY() / 4.f;

    // The cut-away half comes first, because an open reset box would cover the list for the second
    // tap.
    game().tap(middle - Point2{0.f, quarter});
    game().step(kSlideIn);
    EXPECT_EQ(page->getResetBox(), nullptr) << "the cut-away half opens nothing";
    game().tap(middle + Point2{0.f, quarter});
    game().step(kSlideIn);
    EXPECT_NE(page->getResetBox(), nullptr) << "the visible half opens the reset box";
}

TEST_F(ParentsFixture, WithAnEmptyMainFontTheParentsPageStillOpensAfterTheRightAnswer)
{
    testsupport::PackCopy pack;
    // The empty font file has to be in the copy, and the copy set as root, before the gate and the
    // page build their labels.
    pack.put("fonts/Trebuchet MS.ttf", "");
    FileUtils::getInstance().setAssetRoot(pack.root().string());
    ASSERT_NE(openGate(), nullptr);
    tapNumber(gate()->getAnswer());
    game().step(kSlideIn);
    VORLA_InfoLayer* page = parentsPage();
    ASSERT_NE(page, nullptr) << "the parents' area is reachable";
    EXPECT_NE(page->getSoundSwitch(), nullptr);
    EXPECT_NE(page->getResetButton(), nullptr);
}

class ParentsLayoutTest : public ParentsFixture, public ::testing::WithParamInterface<Size2> {
protected:
    ParentsLayoutTest() { windowSize = GetParam(); }
};

TEST_P(ParentsLayoutTest, SettingsCellFitsItsViewAndItsControlsAreInsideIt)
{
    VORLA_InfoLayer* page = openParentsPage();
    ASSERT_NE(page, nullptr);
    const Rect2 view{page->getScrollView()->convertToWorldSpace({0.f, 0.f}), page->getScrollView()->getViewSize()};
    for (const Node* control : {static_cast<const Node*>(page->getSoundSwitch()),
                                static_cast<const Node*>(page->getMusicSwitch()),
                                static_cast<const Node*>(page->getResetButton())}) {
        const Point2 at = centreOf(control);
        EXPECT_TRUE(view.containsPoint(at)) << at.x << "," << at.y;
    }
    // y grows upwards, so the sound switch sits below the music switch.
    EXPECT_LT(page->getSoundSwitch()->getPositionY(), page->getMusicSwitch()->getPositionY());
}

INSTANTIATE_TEST_SUITE_P(Screens, ParentsLayoutTest, ::testing::Values(Size2{1024.f, 768.f}, Size2{2048.f, 976.f}));

}  // namespace
