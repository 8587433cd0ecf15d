// Pure logic: the sound facade over the engine's recording backend, with the
// real asset pack's sounds and the stored settings in a fresh directory; game
// time is stepped by hand through AudioEngine::update.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "tests/support/TestPaths.h"

namespace {

using dunedig::VORLA_AudioEngine;
using engine::AudioEngine;
using engine::AudioState;

class SoundFacade : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance().setAssetRoot(DUNEDIG_ASSETS_DIR);
        engine::FileUtils::getInstance().setWritablePath(data.path().string());
        engine::UserDefault::getInstance().setDirectory(data.path().string());
        audio.useRecording();
        now = audio.gameTime();
        facade->resetForTesting();
    }
    void TearDown() override
    {
        facade->resetForTesting();
        audio.useRecording();
    }

    void advance(double seconds)
    {
        now += seconds;
        audio.update(now);
    }
    double lengthOf(const char* name)
    {
        return audio.getDuration(engine::FileUtils::getInstance().fullPathForFilename(name));
    }
    size_t plays() const
    {
        const auto& log = audio.recording()->log();
        return std::count_if(log.begin(), log.end(), [](const auto& call) { return call.op == "play"; });
    }
    const engine::RecordedAudioCall& lastPlay() const
    {
        const auto& log = audio.recording()->log();
        return *std::find_if(log.rbegin(), log.rend(), [](const auto& call) { return call.op == "play"; });
    }

    testsupport::TempDir data;
    AudioEngine& audio = AudioEngine::instance();
    VORLA_AudioEngine* facade = VORLA_AudioEngine::sharedInstance();
    double now = 0.0;
};

TEST_F(SoundFacade, EffectsOffSilencesEffectsButNotMusic)
{
    engine::UserDefault::getInstance().setBoolForKey("SFX_DISABLED", true);
    EXPECT_EQ(facade->playEffect("boing.mp3"), -1);
    EXPECT_EQ(facade->playEffect("boing.mp3", true), -1);
    EXPECT_EQ(plays(), 0u);
    EXPECT_TRUE(facade->playingEffects().empty());

    const int music = facade->playBackgroundMusic("maintheme2.mp3", true);
    EXPECT_GE(music, 0);
    EXPECT_EQ(audio.getState(music), AudioState::kPlaying);

    engine::UserDefault::getInstance().setBoolForKey("SFX_DISABLED", false);
    EXPECT_GE(facade->playEffect("boing.mp3"), 0);
}

TEST_F(SoundFacade, MusicReplacesMusicAtTheRememberedVolume)
{
    const int logo = facade->playBackgroundMusic("logoSoundTrack.mp3", false);
    ASSERT_GE(logo, 0);
    EXPECT_FLOAT_EQ(audio.getVolume(logo), 0.2f);  // the volume a fresh facade starts with
    facade->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.getVolume(logo), 0.5f);
    facade->setBackgroundMusicVolume(0.2f);

    const int theme = facade->playBackgroundMusic("maintheme2.mp3", true);
    ASSERT_GE(theme, 0);
    EXPECT_EQ(audio.getState(logo), AudioState::kNone);
    EXPECT_EQ(audio.recording()->activeCount(), 1u);
    EXPECT_EQ(facade->backgroundMusicId(), theme);
    EXPECT_FLOAT_EQ(audio.getVolume(theme), 0.2f);
    EXPECT_TRUE(audio.isLoop(theme));
    EXPECT_TRUE(lastPlay().loop);  // looping is asked for at the start, not after
    EXPECT_TRUE(facade->playingEffects().empty());  // music is not an effect

    facade->stopBackgroundMusic();
    EXPECT_EQ(audio.getState(theme), AudioState::kNone);
    EXPECT_EQ(facade->backgroundMusicId(), -1);
}

TEST_F(SoundFacade, FinishedAndStoppedEffectsLeaveThePlayingList)
{
    const int boing = facade->playEffect("boing.mp3");
    const int tap = facade->playEffect("tap2_fase1.mp3");
    const int loop = facade->playEffect("boing.mp3", true);
    ASSERT_GE(boing, 0);
    ASSERT_GE(tap, 0);
    ASSERT_GE(loop, 0);
    EXPECT_TRUE(lastPlay().loop);
    EXPECT_EQ(facade->playingEffects(), (std::vector<int>{boing, tap, loop}));

    advance(std::max(lengthOf("boing.mp3"), lengthOf("tap2_fase1.mp3")) + 0.05);
    EXPECT_EQ(facade->playingEffects(), std::vector<int>{loop});  // the finish callbacks ran

    facade->stopEffect(loop);
    EXPECT_TRUE(facade->playingEffects().empty());
    EXPECT_EQ(audio.getState(loop), AudioState::kNone);
    facade->stopEffect(loop);  // a second stop, and unknown ids, are harmless
    facade->stopEffect(-1);
}

TEST_F(SoundFacade, EffectsVolumeReachesPlayingAndLaterEffects)
{
    const int music = facade->playBackgroundMusic("maintheme2.mp3", true);
    const int first = facade->playEffect("boing.mp3", true);
    facade->setEffectsVolume(0.1f);
    const int second = facade->playEffect("Glitter1.mp3", true);
    EXPECT_FLOAT_EQ(audio.getVolume(first), 0.1f);
    EXPECT_FLOAT_EQ(audio.getVolume(second), 0.1f);
    EXPECT_FLOAT_EQ(audio.getVolume(music), 0.2f);

    facade->stopAllEffects();
    EXPECT_TRUE(facade->playingEffects().empty());
    EXPECT_EQ(audio.getState(first), AudioState::kNone);
    EXPECT_EQ(audio.getState(second), AudioState::kNone);
    EXPECT_EQ(audio.getState(music), AudioState::kPlaying);
}

TEST_F(SoundFacade, NamesWithoutAnAssetPlayNothing)
{
    EXPECT_EQ(facade->playEffect("no_such_sound.mp3"), -1);
    EXPECT_EQ(facade->playEffect(""), -1);
    EXPECT_EQ(facade->playEffect("../assets/sounds/boing.mp3"), -1);
    EXPECT_TRUE(facade->playingEffects().empty());

    const int theme = facade->playBackgroundMusic("maintheme2.mp3", true);
    EXPECT_EQ(facade->playBackgroundMusic("no_such_music.mp3", true), -1);
    EXPECT_EQ(audio.getState(theme), AudioState::kNone);  // the old track still gives way
    EXPECT_EQ(facade->backgroundMusicId(), -1);
    EXPECT_EQ(plays(), 1u);
}

TEST_F(SoundFacade, UnloadingAFileForgetsItsEffects)
{
    const int boing = facade->playEffect("boing.mp3", true);
    const int glitter = facade->playEffect("Glitter1.mp3", true);
    facade->unloadEffect("boing.mp3");
    EXPECT_EQ(audio.getState(boing), AudioState::kNone);
    EXPECT_EQ(facade->playingEffects(), std::vector<int>{glitter});
}

}  // namespace
