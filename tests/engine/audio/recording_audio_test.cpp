// Pure logic: the audio facade over the recording backend, stepped by hand
// through game time. Files are silent MP3s written by the test, so their
// lengths are exact: short = 10 frames (0.2612 s), long = 40 frames (1.0449 s).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "tests/engine/audio/SoundBytes.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::AudioEngine;
using engine::AudioEvent;
using engine::AudioState;
using engine::kInvalidAudioId;

const double kShort = soundbytes::MpegFormat{}.seconds(10);
const double kLong = soundbytes::MpegFormat{}.seconds(40);

struct Finished {
    int id;
    std::string path;
    double time;
};

class RecordingAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        audio.setObserver({});
        audio.useRecording();
        audio.update(0.0);
        shortFile = soundbytes::writeFile(dir.path() / "short.mp3", soundbytes::silentMp3(10));
        longFile = soundbytes::writeFile(dir.path() / "long.mp3", soundbytes::silentMp3(40));
    }
    void TearDown() override
    {
        audio.setObserver({});
        audio.useRecording();
    }

    int playCounted(const std::string& path, bool loop = false)
    {
        const int id = audio.play2d(path, loop);
        audio.setFinishCallback(id, [this](int finishedId, const std::string& finishedPath) {
            finished.push_back({finishedId, finishedPath, audio.gameTime()});
        });
        return id;
    }

    testsupport::TempDir dir;
    AudioEngine& audio = AudioEngine::instance();
    std::string shortFile;
    std::string longFile;
    std::vector<Finished> finished;
};

TEST_F(RecordingAudio, IdsAreFreshAndFilesThatCannotPlayGiveInvalidId)
{
    const int a = audio.play2d(shortFile);
    const int b = audio.play2d(shortFile);
    ASSERT_GE(a, 0);
    EXPECT_GT(b, a);
    audio.stop(a);
    EXPECT_GT(audio.play2d(shortFile), b) << "ids are never reused";

    const std::string garbage = soundbytes::writeFile(dir.path() / "garbage.mp3", soundbytes::Bytes(3000, 0x5A));
    const std::string empty = soundbytes::writeFile(dir.path() / "empty.mp3", {});
    for (const std::string& bad : {(dir.path() / "missing.mp3").string(), garbage, empty, std::string()}) {
        EXPECT_EQ(audio.play2d(bad), kInvalidAudioId) << bad;
        EXPECT_EQ(audio.getDuration(bad), -1.0) << bad;
        const engine::RecordedAudioCall& logged = audio.recording()->log().back();
        EXPECT_EQ(logged.op, "play");
        EXPECT_EQ(logged.path, bad);
        EXPECT_EQ(logged.id, kInvalidAudioId);
    }
    EXPECT_NEAR(audio.getDuration(longFile), kLong, 1e-9);

    // Unknown ids, the invalid one included, change nothing.
    for (int unknown : {kInvalidAudioId, 999999}) {
        audio.stop(unknown);
        audio.pause(unknown);
        audio.resume(unknown);
        audio.setVolume(unknown, 0.5f);
        audio.setLoop(unknown, true);
        audio.setFinishCallback(unknown, [](int, const std::string&) { FAIL(); });
        EXPECT_EQ(audio.getState(unknown), AudioState::kNone);
        EXPECT_FALSE(audio.isLoop(unknown));
        EXPECT_EQ(audio.getVolume(unknown), 1.0f);
    }
}

TEST_F(RecordingAudio, SoundFinishesAtTheUpdateThatPassesItsDuration)
{
    const int s = playCounted(shortFile);
    const int l = playCounted(longFile);
    audio.update(kShort - 0.01);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(audio.getState(s), AudioState::kPlaying);

    audio.update(0.35);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].id, s);
    EXPECT_EQ(finished[0].path, shortFile);
    EXPECT_EQ(audio.getState(s), AudioState::kNone);
    EXPECT_EQ(audio.getState(l), AudioState::kPlaying);

    // Summed frame steps land on the end within rounding; that frame must count.
    finished.clear();
    for (int frame = 1; frame <= 60; ++frame) {
        audio.update(0.35 + frame * (kLong - 0.35) / 60);
    }
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].id, l);
    audio.update(10.0);
    EXPECT_EQ(finished.size(), 1u) << "a finish is reported once";
}

TEST_F(RecordingAudio, LoopingNeverEndsAndStoppingSkipsTheCallback)
{
    const int looping = playCounted(shortFile, true);
    const int stopped = playCounted(shortFile);
    EXPECT_EQ(audio.soundCount(), 2u);
    audio.update(0.1);
    audio.stop(stopped);
    EXPECT_EQ(audio.soundCount(), 1u);
    audio.update(100.0);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(audio.getState(looping), AudioState::kPlaying);
    EXPECT_TRUE(audio.isLoop(looping));
    audio.stop(looping);
    audio.update(200.0);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(audio.getState(looping), AudioState::kNone);
    EXPECT_EQ(audio.soundCount(), 0u);
}

TEST_F(RecordingAudio, TurningLoopingOffLetsTheCurrentPassEnd)
{
    const int id = playCounted(shortFile, true);
    audio.update(1.5 * kShort);
    audio.setLoop(id, false);
    audio.update(2 * kShort - 0.01);
    EXPECT_TRUE(finished.empty());
    audio.update(2 * kShort + 0.01);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(RecordingAudio, PausingMovesTheEndByThePausedTime)
{
    const int a = playCounted(shortFile);
    const int b = playCounted(shortFile);
    audio.update(0.05);
    audio.pause(b);  // b was paused on its own before everything was
    audio.update(0.1);
    audio.pauseAll();
    EXPECT_EQ(audio.getState(a), AudioState::kPaused);
    audio.update(5.0);
    EXPECT_TRUE(finished.empty());

    audio.resumeAll();  // both go on: a has kShort - 0.1 left, b has kShort - 0.05
    EXPECT_EQ(audio.getState(b), AudioState::kPlaying);
    audio.update(5.0 + kShort - 0.1 - 0.01);
    EXPECT_TRUE(finished.empty());
    audio.update(5.0 + kShort - 0.1 + 0.01);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].id, a);
    audio.update(5.0 + kShort - 0.05 + 0.01);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1].id, b);
}

TEST_F(RecordingAudio, VolumeIsClampedToZeroToOne)
{
    const int id = audio.play2d(shortFile, false, 2.5f);
    EXPECT_EQ(audio.getVolume(id), 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [given, kept] : {std::pair{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {nan, 0.0f}, {0.0f, 0.0f}}) {
        audio.setVolume(id, given);
        EXPECT_EQ(audio.getVolume(id), kept) << given;
    }
    const engine::RecordedAudioCall& logged = audio.recording()->log().back();
    EXPECT_EQ(logged.op, "volume");
    EXPECT_EQ(logged.volume, 0.0f);
}

TEST_F(RecordingAudio, CallbacksMayPlayAndStopSoundsWhileFinishesAreDelivered)
{
    // Two sounds end in the same update; the first one's callback stops the second
    // (which must then stay silent) and starts a new sound.
    const int first = audio.play2d(shortFile);
    audio.update(0.01);
    const int second = playCounted(shortFile);
    int chained = kInvalidAudioId;
    audio.setFinishCallback(first, [&](int, const std::string&) {
        audio.stop(second);
        chained = playCounted(longFile);
    });
    audio.update(1.0);
    EXPECT_TRUE(finished.empty());
    ASSERT_NE(chained, kInvalidAudioId);
    EXPECT_EQ(audio.getState(chained), AudioState::kPlaying);
    audio.update(1.0 + kLong + 0.01);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].id, chained);
}

TEST_F(RecordingAudio, VoicesRunOutAndComeBack)
{
    std::vector<int> ids;
    for (int i = 0; i < engine::AudioBackend::kMaxVoices; ++i) {
        ids.push_back(audio.play2d(shortFile));
        ASSERT_NE(ids.back(), kInvalidAudioId) << i;
    }
    EXPECT_EQ(audio.play2d(shortFile), kInvalidAudioId);
    audio.stop(ids[3]);
    EXPECT_NE(audio.play2d(shortFile), kInvalidAudioId);
    audio.update(1.0);  // every one of them ends
    EXPECT_NE(audio.play2d(shortFile), kInvalidAudioId);
}

TEST_F(RecordingAudio, TheLogOfALongRunKeepsItsLatestCallsWithinItsLimit)
{
    const size_t calls = engine::RecordingAudioBackend::kLogLimit * 2 + 7;
    engine::RecordingAudioBackend* recording = audio.recording();
    ASSERT_NE(recording, nullptr);
    for (size_t i = 0; i < calls; ++i) recording->preload(std::to_string(i));
    const auto& log = recording->log();
    EXPECT_LE(log.size(), engine::RecordingAudioBackend::kLogLimit);
    EXPECT_GE(log.size(), engine::RecordingAudioBackend::kLogLimit / 2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().path, std::to_string(calls - 1));
    EXPECT_EQ(log.front().path, std::to_string(calls - log.size())) << "the latest calls, in order";
}

TEST_F(RecordingAudio, ObserverSeesPlayLoopStopAndFinishAtGameTime)
{
    std::vector<AudioEvent> events;
    audio.setObserver([&](const AudioEvent& e) { events.push_back(e); });
    audio.update(2.0);
    const int music = audio.play2d(longFile, false, 0.2f);
    audio.setLoop(music, true);
    const int effect = audio.play2d(shortFile);
    audio.update(2.5);
    const int cached = audio.play2d(longFile);
    audio.stop(music);
    audio.uncache(longFile);  // stops what still plays of it

    using Kind = AudioEvent::Kind;
    struct Expected {
        Kind kind;
        int id;
        double time;
    };
    const std::vector<Expected> expected = {
        {Kind::kPlay, music, 2.0}, {Kind::kLoop, music, 2.0},  {Kind::kPlay, effect, 2.0},
        {Kind::kFinish, effect, 2.5}, {Kind::kPlay, cached, 2.5}, {Kind::kStop, music, 2.5},
        {Kind::kStop, cached, 2.5},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].id, expected[i].id) << i;
        EXPECT_EQ(events[i].time, expected[i].time) << i;
    }
    EXPECT_EQ(events[0].path, longFile);
    EXPECT_EQ(events[0].volume, 0.2f);
    EXPECT_FALSE(events[0].loop);
    EXPECT_TRUE(events[1].loop);
    EXPECT_EQ(audio.getState(cached), AudioState::kNone);
}

TEST_F(RecordingAudio, ChangingBackendStopsEverythingWithoutCallbacks)
{
    const int id = playCounted(longFile);
    audio.useRecording();
    EXPECT_EQ(audio.getState(id), AudioState::kNone);
    audio.update(100.0);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(audio.recording()->activeCount(), 0u);
    EXPECT_GT(audio.play2d(shortFile), id);
}

}  // namespace
