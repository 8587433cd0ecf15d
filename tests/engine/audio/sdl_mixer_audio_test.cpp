// Real mixer on SDL's dummy output driver: no sound card needed, but the mixer's
// own thread runs in real time, so finishes arrive from its callbacks while
// the test sleeps between update() calls.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl_mixer/SdlMixerAudioBackend.h"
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

/// Resident memory of the process, in MiB.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return -1.0;
}

/// Lets the mixer play for `seconds` of real time, updating the engine as a frame loop would.
void playFor(AudioEngine& audio, double seconds, const std::function<void()>& eachFrame = {})
{
    const double start = engine::Clock::monotonicSeconds();
    while (engine::Clock::monotonicSeconds() - start < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.update(engine::Clock::monotonicSeconds());
        if (eachFrame) eachFrame();
    }
}

TEST(SdlMixerAudio, ALongTrackPlaysFromItsFileAsItGoesLoopsAndStops)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine& audio = AudioEngine::instance();
    if (!audio.useSdlMixer()) {
        audio.useRecording();
        REQUIRE_DEVICE(false, "SDL_mixer could not open even the dummy audio driver");
    }
    auto* mixer = dynamic_cast<engine::SdlMixerAudioBackend*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);

    // Ten minutes at 32 kbit/s: 2.4 MB of file, about 100 MB once decoded whole.
    testsupport::TempDir dir;
    soundbytes::MpegFormat thin;
    thin.bitrateIndex = 1;
    const int tenMinutes = static_cast<int>(600.0 / thin.seconds(1));
    const std::string longTrack = soundbytes::writeFile(dir.path() / "long.mp3", soundbytes::silentMp3(tenMinutes, thin));
    const std::string shortTrack = soundbytes::writeFile(dir.path() / "loop.mp3", soundbytes::silentMp3(12));  // 0.31 s

    const double before = residentMiB();
    const int music = audio.playStream(longTrack, true, 0.5f);
    ASSERT_NE(music, kInvalidAudioId);
    playFor(audio, 0.2);
    EXPECT_EQ(audio.getState(music), AudioState::kPlaying);
    EXPECT_GT(mixer->streamPosition(), 0.0);
    EXPECT_EQ(mixer->decodedBytes(), 0u) << "nothing of the track is decoded ahead";
    EXPECT_LT(residentMiB() - before, 20.0) << "the track is not held decoded";
    // Asked for its length, the file is measured, not decoded.
    EXPECT_NEAR(audio.getDuration(longTrack), thin.seconds(tenMinutes), 0.05);
    EXPECT_EQ(mixer->decodedBytes(), 0u);
    audio.stop(music);
    EXPECT_EQ(audio.getState(music), AudioState::kNone);
    EXPECT_EQ(mixer->streamPosition(), -1.0);

    // A looping stream wraps past its end without a finish, and turning looping off ends it
    // at the end of its pass.
    int finishes = 0;
    const int loop = audio.playStream(shortTrack, true);
    ASSERT_NE(loop, kInvalidAudioId);
    audio.setFinishCallback(loop, [&](int, const std::string&) { ++finishes; });
    double furthest = 0.0;
    int wraps = 0;
    playFor(audio, 1.0, [&] {
        const double position = mixer->streamPosition();
        if (position + 0.05 < furthest) ++wraps;
        furthest = position;
    });
    EXPECT_GE(wraps, 1) << "the track went round";
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(audio.getState(loop), AudioState::kPlaying);
    audio.setLoop(loop, false);
    playFor(audio, 0.6);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(audio.getState(loop), AudioState::kNone);

    // The mixer has one stream: a second one at the same time plays as a decoded sound.
    const int first = audio.playStream(shortTrack, true);
    const int second = audio.playStream(shortTrack, true);
    ASSERT_NE(second, kInvalidAudioId);
    playFor(audio, 0.1);
    EXPECT_EQ(audio.getState(first), AudioState::kPlaying);
    EXPECT_EQ(audio.getState(second), AudioState::kPlaying);
    EXPECT_GT(mixer->decodedBytes(), 0u);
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
