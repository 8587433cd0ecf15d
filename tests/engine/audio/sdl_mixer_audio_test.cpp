// Real mixer on SDL's dummy output driver: no sound card needed, but the mixer's
// own thread runs in real time, so finishes arrive from its callbacks while
// the test sleeps between update() calls.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "tests/engine/audio/SoundBytes.h"
#include "tests/support/TestDevices.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;
using engine::kInvalidAudioId;

TEST(SdlMixerAudio, ShortSoundFinishesWhileLoopingOneGoesOn)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine& audio = AudioEngine::instance();
    if (!audio.useSdlMixer()) {
        audio.useRecording();
        REQUIRE_DEVICE(false, "SDL_mixer could not open even the dummy audio driver");
    }
    ASSERT_EQ(audio.recording(), nullptr);

    testsupport::TempDir dir;
    const std::string file = soundbytes::writeFile(dir.path() / "short.mp3", soundbytes::silentMp3(10));
    const std::string garbage = soundbytes::writeFile(dir.path() / "garbage.mp3", soundbytes::Bytes(3000, 0x5A));
    EXPECT_EQ(audio.play2d(garbage), kInvalidAudioId);
    EXPECT_EQ(audio.play2d((dir.path() / "missing.mp3").string()), kInvalidAudioId);
    // The decoder may add or trim a frame of priming samples.
    EXPECT_NEAR(audio.getDuration(file), soundbytes::MpegFormat{}.seconds(10), 0.03);

    int finishedId = kInvalidAudioId;
    int finishes = 0;
    const int looping = audio.play2d(file, true, 0.5f);
    const int once = audio.play2d(file);
    ASSERT_NE(looping, kInvalidAudioId);
    ASSERT_NE(once, kInvalidAudioId);
    for (int id : {looping, once}) {
        audio.setFinishCallback(id, [&](int id, const std::string&) {
            finishedId = id;
            ++finishes;
        });
    }
    const double start = engine::Clock::monotonicSeconds();
    audio.update(0.0);
    EXPECT_EQ(audio.getState(once), AudioState::kPlaying) << "ended before the mixer played it";

    audio.pauseAll();
    EXPECT_EQ(audio.getState(looping), AudioState::kPaused);
    audio.resumeAll();

    for (int frame = 0; frame < 400 && finishes == 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.update(engine::Clock::monotonicSeconds() - start);
    }
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishedId, once);
    EXPECT_EQ(audio.getState(once), AudioState::kNone);

    // A loop outlives several passes, and stopping it reports nothing.
    for (int frame = 0; frame < 60; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.update(engine::Clock::monotonicSeconds() - start);
    }
    EXPECT_EQ(audio.getState(looping), AudioState::kPlaying);
    audio.stop(looping);
    audio.update(engine::Clock::monotonicSeconds() - start);
    EXPECT_EQ(finishes, 1);

    audio.shutdown();
}

TEST(SdlMixerAudio, DeviceThatCannotOpenFallsBackToRecording)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine& audio = AudioEngine::instance();
    EXPECT_FALSE(audio.useSdlMixer());
    EXPECT_NE(audio.recording(), nullptr);

    testsupport::TempDir dir;
    const std::string file = soundbytes::writeFile(dir.path() / "short.mp3", soundbytes::silentMp3(10));
    EXPECT_NE(audio.play2d(file), kInvalidAudioId);
    audio.shutdown();
}

}  // namespace
