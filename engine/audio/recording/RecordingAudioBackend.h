#pragma once
// A sound device that plays nothing and remembers everything.
//
// Every call lands in log() stamped with the game time of the last update().
// A sound ends when it has been playing (not paused) for its file's duration,
// measured from the file itself (SoundDuration.h), so a test that steps the
// virtual clock knows exactly which sounds are still on. Limitations: the log
// keeps the latest kLogLimit calls only (a long headless run must not grow without
// end); looping sounds end only by stop() or by turning looping off; volume has no
// effect on anything but the log.

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioTypes.h"

namespace engine {

/// One call the backend received. Fields a call does not carry keep their defaults.
struct RecordedAudioCall {
    /// "play", "stop", "pause", "resume", "pauseAll", "resumeAll", "volume", "loop",
    /// "finish", "preload", "uncache", "uncacheAll". A failed play has id kInvalidAudioId.
    std::string op;
    std::string path;
    int id = kInvalidAudioId;
    bool loop = false;
    float volume = 1.0f;
    /// Game seconds.
    double time = 0.0;
};

class RecordingAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "recording"; }

    bool start(int id, const std::string& path, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void pauseAll() override;
    void resumeAll() override;
    void setVolume(int id, float volume) override;
    void setLoop(int id, bool loop) override;
    double duration(const std::string& path) override;
    bool preload(const std::string& path) override;
    void uncache(const std::string& path) override;
    void uncacheAll() override;
    void update(double gameTime, std::vector<int>& finished) override;

    /// The most calls log() holds; past it, the oldest half goes.
    static constexpr size_t kLogLimit = 1 << 13;

    /// Every call so far (the latest kLogLimit at least), oldest first.
    const std::vector<RecordedAudioCall>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    /// Number of sounds started and not yet ended or stopped.
    size_t activeCount() const { return voices_.size(); }

private:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    struct Voice {
        std::string path;
        double duration = 0.0;  // one pass, seconds
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        double playedBefore = 0.0;  // seconds played before the current stretch
        double stretchStart = 0.0;  // game time the current unpaused stretch began
        double endsAfter = 0.0;     // seconds of playing after which it ends
        double played(double now) const { return playedBefore + (paused ? 0.0 : now - stretchStart); }
    };

    void record(const char* op, int id, const std::string& path = {}, bool loop = false, float volume = 1.0f);
    void hold(Voice& voice);
    void release(Voice& voice);

    std::map<int, Voice> voices_;
    std::map<std::string, double> durations_;  // decodable files only
    std::vector<RecordedAudioCall> log_;
    double now_ = 0.0;
};

}  // namespace engine
