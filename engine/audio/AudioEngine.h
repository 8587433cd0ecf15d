#pragma once
// The one way the game plays sound.
//
// Ids are handed out here, never reused within a run, and an id the engine
// does not know (finished, stopped, never issued) makes every call a quiet
// no-op. Everything is main-thread only: finish callbacks and observer events
// arrive on the main thread, finish callbacks from update() alone, so a
// callback may start or stop sounds but must not call update() or init().
//
// The director calls update(gameTime) once a frame, after advancing the clock
// and before running the frame's logic: calls made during the frame are then
// stamped with that frame's game time, and sounds that ended by then are
// reported before the logic runs.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioTypes.h"

namespace engine {

class RecordingAudioBackend;

class AudioEngine {
public:
    /// The shared engine; created on first use and never destroyed (call shutdown() before
    /// the platform quits SDL). Until a backend is chosen it records, playing nothing.
    static AudioEngine& instance();

    /// Replaces the backend: every sound of the old one is stopped (no finish callbacks,
    /// stop events are reported), then the old backend is destroyed. Null means recording.
    void init(std::unique_ptr<AudioBackend> backend);
    /// Chooses the recording backend: no device, sounds end after their file's duration in game time.
    void useRecording();
    /// Opens the audio device; when it cannot, falls back to recording. True when real sound plays.
    bool useSdlMixer();
    /// Stops everything and releases the backend (closing the device); a later call starts recording.
    void shutdown();

    /// The backend in use, owned by the engine; valid until the next init/use/shutdown call.
    AudioBackend& backend();
    /// The recording backend's log when it is in use, otherwise null. Same lifetime as backend().
    RecordingAudioBackend* recording();

    /// Starts a file at a full path with volume 0..1 (clamped). Returns its id (>= 0), or
    /// kInvalidAudioId when the file is missing or undecodable or every voice is busy.
    int play2d(const std::string& fullPath, bool loop = false, float volume = 1.0f);
    /// As play2d, for a long file such as music: the backend plays it from the file as it
    /// goes rather than decoding it whole. The id follows every rule of play2d's ids.
    int playStream(const std::string& fullPath, bool loop = false, float volume = 1.0f);
    /// Ends the sound without its finish callback.
    void stop(int id);
    /// Ends every sound without finish callbacks.
    void stopAll();
    /// Holds one sound; its end moves later by the time it stays paused.
    void pause(int id);
    /// Lets a paused sound go on.
    void resume(int id);
    /// Holds every playing sound (for example when the game goes to the background).
    void pauseAll();
    /// Lets every paused sound go on, however it was paused.
    void resumeAll();

    /// Volume 0..1; values outside are clamped, NaN counts as 0.
    void setVolume(int id, float volume);
    /// 1.0 for an unknown id.
    float getVolume(int id) const;
    /// A sound that stops looping ends at the end of its current pass.
    void setLoop(int id, bool loop);
    /// False for an unknown id.
    bool isLoop(int id) const;
    AudioState getState(int id) const;
    /// Length of one pass of the file in seconds, or -1 when it cannot be decoded.
    double getDuration(const std::string& fullPath);

    /// Replaces the id's finish callback (an empty function removes it). See AudioFinishCallback.
    void setFinishCallback(int id, AudioFinishCallback callback);
    /// Receives every play, stop, finish and loop change; an empty function removes it.
    /// Kept across init(). Called synchronously, so it must not call back into the engine.
    void setObserver(AudioObserver observer);

    /// Decodes and caches a file so its first play does not wait; false when it cannot.
    bool preload(const std::string& fullPath);
    /// Stops the file's sounds (as stop() does) and drops its cached data.
    void uncache(const std::string& fullPath);
    /// Stops every sound and drops all cached data.
    void uncacheAll();

    /// Once a frame, with the game time in seconds: lets the backend advance and delivers
    /// the finish callbacks of the sounds that ended.
    void update(double gameTimeSeconds);
    /// Sounds the engine holds an id for: playing or paused, not yet finished or stopped.
    std::size_t soundCount() const { return sounds_.size(); }
    /// The game time of the last update(), which stamps calls and events.
    double gameTime() const { return gameTime_; }

private:
    struct Sound {
        std::string path;
        bool loop = false;
        float volume = 1.0f;
        bool paused = false;
        AudioFinishCallback onFinish;
    };

    AudioEngine() = default;
    int begin(const std::string& fullPath, bool loop, float volume, bool stream);
    void emit(AudioEvent::Kind kind, int id, const Sound& sound);
    void stopMatching(const std::string* path);

    std::unique_ptr<AudioBackend> backend_;
    std::map<int, Sound> sounds_;  // ordered, so "all" operations run in id order
    AudioObserver observer_;
    double gameTime_ = 0.0;
    int nextId_ = 0;
};

}  // namespace engine
