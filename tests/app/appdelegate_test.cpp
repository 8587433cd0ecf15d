// The application object in process, on a headless engine with real GL: the start
// sequence's stored settings and migration, the splash's timing and its hand-over
// to the main menu, and the trip to the background and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "app/splash/VORLA_Splash.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/transitions/Transitions.h"
#include "framework/layers/PageUnavailableLayer.h"
#include "framework/skeleton/VORLA_SkeletonNode.h"
#include "game/ProgressFile.h"
#include "pages/PageTable.h"
#include "tests/framework/layers/PageFixture.h"
#include "tests/framework/layers/TestPages.h"
#include "tests/game/ProgressFixture.h"

namespace {

using dunedig::AppDelegate;
using dunedig::VORLA_Splash;

// Saves the host version and API level when the fixture is built and puts them back in TearDown(),
// because PlatformInfo is one shared instance and a changed value would leak into later tests.
class AppTest : public PageFixture {
protected:
    void TearDown() override
    {
        engine::PlatformInfo::getInstance().setHostVersion(savedVersion_);
        engine::PlatformInfo::getInstance().setApiLevel(savedApiLevel_);
        PageFixture::TearDown();
    }

    /// The stored settings as the next run would find them on disk.
    engine::UserDefault flushed() const { return engine::UserDefault(game_->dataDir().string()); }
    std::filesystem::path progressPath() const { return game_->dataDir() / "found_file.xml"; }

    VORLA_Splash* splash() const
    {
        // Null also while another scene runs, such as the fade, since the cast accepts only a
        // VORLA_Splash as the first child.
        engine::Scene* scene = game_->runningScene();
        return scene && scene->getChildrenCount() ? dynamic_cast<VORLA_Splash*>(scene->getChildren()[0]) : nullptr;
    }

    /// Game time of the first play of `file`, or -1.
    double playedAt(const std::string& file) const
    {
        // Only the first play counts. The -1 lets a check for a negative time mean "not played
        // yet".
        auto found = plays(file);
        return found.empty() ? -1.0 : found.front().time;
    }

    std::string savedVersion_ = engine::PlatformInfo::getInstance().hostVersion();
    int savedApiLevel_ = engine::PlatformInfo::getInstance().apiLevel();
};

// Three starts share one data directory: the first with no stored settings, the second with the
// same version, the third with a newer one. Each app lives in its own block, so it is destroyed
// before the stored results are read.
TEST_F(AppTest, StartStoresTheFirstRunAndVersionAndMigratesOnlyAfterAVersionChange)
{
    auto& platform = engine::PlatformInfo::getInstance();
    platform.setHostVersion("2.0");
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_TRUE(app.wasFirstRun());
    }
    // The default passed is true, so a key that was never written would fail here.
    EXPECT_FALSE(flushed().getBoolForKey("UDEF_FIRSTRUN", true));
    EXPECT_EQ(flushed().getStringForKey("LAST_VERSION_INSTALLED"), "2.0");
    EXPECT_FALSE(std::filesystem::exists(progressPath())) << "start-up itself makes no progress file";

    // A progress file that lacks the last site of the pack.
    std::vector<std::pair<int, int>> thirteen;
    // Sites 1 to 13 with only site 1 found; 14 is left out, so the migration has one entry to add
    // and one found mark to keep.
    for (int key = 1; key <= 13; ++key) thirteen.emplace_back(key, key == 1);
    const std::string before = progresstest::progressText(thirteen);
    progresstest::put(progressPath(), before);

    engine::AudioEngine::instance().useRecording();
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_FALSE(app.wasFirstRun());
    }
    EXPECT_EQ(progresstest::slurp(progressPath()), before) << "the same version migrates nothing";

    platform.setHostVersion("2.1");
    engine::AudioEngine::instance().useRecording();
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    EXPECT_EQ(flushed().getStringForKey("LAST_VERSION_INSTALLED"), "2.1");
    EXPECT_TRUE(dunedig::GameManager::getOggettoFounded(1)) << "existing entries are kept";
    const std::string after = progresstest::slurp(progressPath());
    EXPECT_NE(after.find("<obj id=\"14\" found=\"0\""), std::string::npos) << after;
}

// Follows the whole splash against the clock. With a logo of 3 s, say, the theme is due at 4.5 s,
// the picture must be opaque at 4.9 s, and the menu is due at 9.3 s, checked just before at 9.25 s
// and just after at 9.35 s.
TEST_F(AppTest, TheSplashPlaysTheLogoThenTheThemeThenFadesToTheMainMenu)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(game().director().getAnimationInterval(), 1.0 / 60.0);
    ASSERT_NE(splash(), nullptr);
    VORLA_Splash* shown = splash();
    // The first frame shows the white page alone; the logo and the picture, hidden, follow
    // once their pictures are in, well before the logo starts.
    EXPECT_EQ(shown->getLogo(), nullptr);
    EXPECT_EQ(shown->getSplashPicture(), nullptr);
    game().step(VORLA_Splash::kStartDelaySeconds - 0.05);
    ASSERT_NE(shown->getLogo(), nullptr);
    EXPECT_FALSE(shown->getLogo()->isVisible());
    ASSERT_NE(shown->getSplashPicture(), nullptr);

    // step() takes a length, so subtracting the present time aims at a fixed instant, here 0.55 s,
    // and any overshoot of earlier steps does not add up.
    game().step(0.55 - game().time());
    EXPECT_NEAR(playedAt("logoSoundTrack.mp3"), 0.5, 0.02);
    EXPECT_TRUE(shown->getLogo()->isVisible());
    EXPECT_EQ(shown->getLogo()->getCurrentAnimationName(0), "animation");
    // Read from the loaded animation, so the times below follow the asset if its length changes.
    const double logoSeconds = *shown->getLogo()->getAnimationDuration("animation");

    // The theme waits for the logo's track to complete, and one second more.
    game().step(0.5 + logoSeconds + 1.0 - game().time() - 0.05);
    EXPECT_LT(playedAt("maintheme2.mp3"), 0.0);
    EXPECT_EQ(shown->getSplashPicture()->getOpacity(), 0);
    game().step(0.1);
    EXPECT_NEAR(playedAt("maintheme2.mp3"), 0.5 + logoSeconds + 1.0, 0.05);
    game().step(0.35);
    EXPECT_EQ(shown->getSplashPicture()->getOpacity(), 255);

    // 4.5 s later the main menu fades in through white, its curtains shut.
    const double menuAt = 0.5 + logoSeconds + 1.0 + 0.3 + 4.5;
    game().step(menuAt - game().time() - 0.05);
    EXPECT_EQ(splash(), shown);
    game().step(0.1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(game().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    // The fade takes 0.5 s and is itself the running scene meanwhile, so the menu page is asked
    // for only after it ends.
    game().step(0.55);
    ASSERT_NE(runningPage(), nullptr);
    EXPECT_EQ(runningPage()->getPageClassName(), "GameSelectorPageLayer");
    EXPECT_FALSE(runningPage()->getEnablePageLayerAnimationOnEnter());
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(pagesEntered(), (std::vector<std::string>{"VORLA_Splash", "GameSelectorPageLayer"}));

    // The curtains came with the menu's pictures: leaving through them reads nothing on the spot.
    const uint64_t decodes = game().director().getTextureCache()->synchronousDecodes();
    runningPage()->runScene(dunedig::SCENE_MAP, true, dunedig::TRANSITION_CURTAINS);
    ASSERT_NE(runningPage()->getLeftCurtain(), nullptr);
    EXPECT_EQ(game().director().getTextureCache()->synchronousDecodes(), decodes);
}

// One case turns the music off with API 30: no theme, but a fade. The other keeps it on with API
// 22: the theme plays and the menu comes without a fade.
TEST_F(AppTest, WithMusicOffOrAnOldSystemTheSplashSkipsTheThemeOrTheFade)
{
    struct Case {
        bool musicDisabled;
        int apiLevel;
    };
    // No AppDelegate starts here, so the test installs the page table the hand-over needs.
    dunedig::installPageTable();
    for (const Case& c : {Case{true, 30}, Case{false, 22}}) {
        SCOPED_TRACE(testing::Message() << "music off " << c.musicDisabled << ", API " << c.apiLevel);
        engine::UserDefault::getInstance().setBoolForKey("MUSIC_DISABLED", c.musicDisabled);
        engine::PlatformInfo::getInstance().setApiLevel(c.apiLevel);
        // Without this the second case would find the first case's plays.
        game().audio().clearLog();
        game().run(VORLA_Splash::scene());
        const double start = game().time();
        game().step(8.85);
        EXPECT_NEAR(playedAt("logoSoundTrack.mp3"), start + 0.5, 0.02) << "the logo's jingle plays regardless";
        EXPECT_EQ(plays("maintheme2.mp3").empty(), c.musicDisabled);
        // This brings the clock to 8.95 s after the start, which must fall inside the 0.5 s fade:
        // before it the splash still runs and after it the menu does, and either would read as no
        // fade.
        game().step(0.1);
        const bool faded = dynamic_cast<engine::TransitionFade*>(game().runningScene()) != nullptr;
        EXPECT_EQ(faded, c.apiLevel > 22);
        if (!faded) {
            ASSERT_NE(runningPage(), nullptr);
            EXPECT_EQ(runningPage()->getPageClassName(), "GameSelectorPageLayer");
            EXPECT_TRUE(inputOn());
        }
        // Lets the fade finish before the next case replaces the scene.
        game().step(1.0);
    }
}

TEST_F(AppTest, WithoutThePackTheSplashStillHandsOverAndTheMenuThatCannotOpenSaysSo)
{
    testsupport::TempDir emptyPack;
    engine::FileUtils::getInstance().setAssetRoot(emptyPack.path().string());
    dunedig::installPageTable();
    game().run(VORLA_Splash::scene());
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(splash()->getLogo(), nullptr);
    EXPECT_EQ(splash()->getSplashPicture(), nullptr);
    // The same schedule as with the pack but without the logo's length, as there is no track to
    // wait for: the menu is due at 6.3 s, and 0.6 s more covers the 0.5 s fade.
    game().step(0.5 + 1.0 + 0.3 + 4.5 + 0.6);
    auto* unavailable = dynamic_cast<dunedig::PageUnavailableLayer*>(runningPage());
    ASSERT_NE(unavailable, nullptr) << "the menu has no pictures to stand on";
    EXPECT_EQ(unavailable->getFailedPageName(), "GameSelectorPageLayer");
    EXPECT_TRUE(inputOn());
}

TEST_F(AppTest, BackgroundPausesDirectorAndSoundAndTellsThePageForegroundUndoesIt)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    game().step(5.0);  // the theme is playing
    layertest::PageLog log;
    // This page counts its notifications in `log`; it takes the splash's place so that the calls
    // can be checked.
    game().director().replaceScene(layertest::testScene(1, false, &log));
    game().frames(1);
    // Clearing makes the first entry afterwards the one caused by going to the background.
    game().audio().clearLog();

    app.applicationDidEnterBackground();
    EXPECT_TRUE(game().director().isPaused());
    EXPECT_EQ(log.backgrounds, 1);
    ASSERT_FALSE(game().audio().log().empty());
    EXPECT_EQ(game().audio().log().front().op, "pauseAll");
    // Set while in the background; flushed() reads the disk, so finding the 7 there later shows
    // that it was written.
    engine::UserDefault::getInstance().setIntegerForKey("SOMETHING_SET_MEANWHILE", 7);

    app.applicationWillEnterForeground();
    EXPECT_FALSE(game().director().isPaused());
    EXPECT_EQ(log.foregrounds, 1);
    EXPECT_EQ(game().audio().log().back().op, "resumeAll");
    EXPECT_EQ(flushed().getIntegerForKey("SOMETHING_SET_MEANWHILE"), 7) << "coming back flushes the settings";
}

class SplashShapes : public PageFixture, public testing::WithParamInterface<std::tuple<engine::Size2, const char*, float>> {
protected:
    // The window size has to be chosen in the constructor, which gtest runs before SetUp().
    SplashShapes() { windowSize = std::get<0>(GetParam()); }
};

TEST_P(SplashShapes, PictureAndLogoFollowTheScreenRatio)
{
    const auto [size, suffix, factor] = GetParam();
    game().run(VORLA_Splash::scene());
    auto* shown = dynamic_cast<VORLA_Splash*>(game().runningScene()->getChildren()[0]);
    ASSERT_NE(shown, nullptr);
    game().step(VORLA_Splash::kStartDelaySeconds - 0.05);
    EXPECT_EQ(shown->getSplashPictureName(), std::string("splash") + suffix + ".jpg");
    ASSERT_NE(shown->getSplashPicture(), nullptr);
    const engine::Rect2 picture = shown->getSplashPicture()->getBoundingBox();
    EXPECT_NEAR(picture.size.width, size.width, 0.5);
    EXPECT_NEAR(picture.size.height, size.height, 0.5);
    EXPECT_EQ(shown->getSplashPicture()->getOpacity(), 0);
    ASSERT_NE(shown->getLogo(), nullptr);
    // At 1136 x 640 this is 640 / 532 * 0.4, about 0.481; at 1024 x 768 the smaller factor gives
    // 768 / 532 * 0.3, about 0.433.
    EXPECT_FLOAT_EQ(shown->getLogo()->getScale(), size.height / 532.f * factor);
    EXPECT_EQ(shown->getLogo()->getPosition(), engine::Point2(size.width * 0.5f, size.height * 0.4f));
    const engine::Rect2 background = shown->getBackground()->getBoundingBox();
    EXPECT_NEAR(background.size.width, size.width, 0.5);
    EXPECT_NEAR(background.size.height, size.height, 0.5);
}

// The suffix stands for a class of shapes rather than the exact ratio: 960 x 640 is 1.5 and takes
// _16_10, 2048 x 976 is about 2.1 and takes _18_9.
INSTANTIATE_TEST_SUITE_P(Ratios, SplashShapes,
                         testing::Values(std::make_tuple(engine::Size2{1024, 768}, "_4_3", 0.3f),
                                         std::make_tuple(engine::Size2{960, 640}, "_16_10", 0.4f),
                                         std::make_tuple(engine::Size2{1136, 640}, "_16_9", 0.4f),
                                         std::make_tuple(engine::Size2{2048, 976}, "_18_9", 0.4f)));

}  // namespace
