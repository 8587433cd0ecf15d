#include "engine/audio/recording/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/SoundDuration.h"

namespace engine {

namespace {

// Frame steps are summed in floating point (60 × 1/60 is not exactly 1), so a
// sound counts as over when it is within this much of its end.
constexpr double kTimeSlack = 1e-9;

}  // namespace

void RecordingAudioBackend::record(const char* op, int id, const std::string& path, bool loop, float volume)
{
    if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(kLogLimit / 2));
    log_.push_back(RecordedAudioCall{op, path, id, loop, volume, now_});
}

double RecordingAudioBackend::duration(const std::string& path)
{
    auto it = durations_.find(path);
    if (it != durations_.end()) {
        return it->second;
    }
    const double seconds = soundFileDuration(path);
    if (seconds > 0.0) {
        durations_.emplace(path, seconds);  // failures are retried: the file may appear later
    }
    return seconds;
}

bool RecordingAudioBackend::start(int id, const std::string& path, bool loop, float volume)
{
    const double seconds = static_cast<int>(voices_.size()) < kMaxVoices ? duration(path) : -1.0;
    if (seconds <= 0.0) {
        record("play", kInvalidAudioId, path, loop, volume);
        return false;
    }
    Voice& voice = voices_[id];
    voice.path = path;
    voice.duration = seconds;
    voice.volume = volume;
    voice.loop = loop;
    voice.stretchStart = now_;
    voice.endsAfter = loop ? kForever : seconds;
    record("play", id, path, loop, volume);
    return true;
}

void RecordingAudioBackend::stop(int id)
{
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    record("stop", id, it->second.path);
    voices_.erase(it);
}

void RecordingAudioBackend::hold(Voice& voice)
{
    voice.playedBefore = voice.played(now_);
    voice.paused = true;
}

void RecordingAudioBackend::release(Voice& voice)
{
    voice.paused = false;
    voice.stretchStart = now_;
}

void RecordingAudioBackend::pause(int id)
{
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused) {
        return;
    }
    hold(it->second);
    record("pause", id, it->second.path);
}

void RecordingAudioBackend::resume(int id)
{
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) {
        return;
    }
    release(it->second);
    record("resume", id, it->second.path);
}

void RecordingAudioBackend::pauseAll()
{
    for (auto& [id, voice] : voices_) {
        if (!voice.paused) {
            hold(voice);
        }
    }
    record("pauseAll", kInvalidAudioId);
}

void RecordingAudioBackend::resumeAll()
{
    for (auto& [id, voice] : voices_) {
        if (voice.paused) {
            release(voice);
        }
    }
    record("resumeAll", kInvalidAudioId);
}

void RecordingAudioBackend::setVolume(int id, float volume)
{
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    it->second.volume = volume;
    record("volume", id, it->second.path, it->second.loop, volume);
}

void RecordingAudioBackend::setLoop(int id, bool loop)
{
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    Voice& voice = it->second;
    voice.loop = loop;
    if (loop) {
        voice.endsAfter = kForever;
    } else {
        // The pass under way is allowed to finish.
        const double passes = std::floor(voice.played(now_) / voice.duration + kTimeSlack);
        voice.endsAfter = (passes + 1.0) * voice.duration;
    }
    record("loop", id, voice.path, loop, voice.volume);
}

bool RecordingAudioBackend::preload(const std::string& path)
{
    record("preload", kInvalidAudioId, path);
    return duration(path) > 0.0;
}

void RecordingAudioBackend::uncache(const std::string& path)
{
    durations_.erase(path);
    record("uncache", kInvalidAudioId, path);
}

void RecordingAudioBackend::uncacheAll()
{
    durations_.clear();
    record("uncacheAll", kInvalidAudioId);
}

void RecordingAudioBackend::update(double gameTime, std::vector<int>& finished)
{
    now_ = gameTime;
    struct Ending {
        double at;
        int id;
    };
    std::vector<Ending> endings;
    for (const auto& [id, voice] : voices_) {
        if (!voice.paused && voice.played(now_) + kTimeSlack >= voice.endsAfter) {
            endings.push_back({voice.stretchStart + voice.endsAfter - voice.playedBefore, id});
        }
    }
    std::sort(endings.begin(), endings.end(),
              [](const Ending& a, const Ending& b) { return a.at != b.at ? a.at < b.at : a.id < b.id; });
    for (const Ending& ending : endings) {
        record("finish", ending.id, voices_[ending.id].path);
        voices_.erase(ending.id);
        finished.push_back(ending.id);
    }
}

}  // namespace engine
