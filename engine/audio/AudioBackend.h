#pragma once
// What AudioEngine asks of a sound device.
//
// The facade owns ids, their bookkeeping and every callback; a backend only
// makes (or pretends to make) sound for the ids it is handed. The facade calls
// a backend on the main thread only, never with an id it has not started, and
// never frees a file's cached data while a sound of that file still plays.

#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    /// Most sounds a backend plays at once; start() fails past it.
    static constexpr int kMaxVoices = 32;

    virtual ~AudioBackend() = default;

    /// Short name for logs ("recording", "sdl_mixer").
    virtual const char* name() const = 0;

    /// Starts the file under the facade's id; volume is 0..1. False when the file is
    /// missing or cannot be decoded, or every voice is busy; the id is then unused.
    virtual bool start(int id, const std::string& path, bool loop, float volume) = 0;
    /// As start, for a long file (music) that is played from the file as it goes instead of
    /// being decoded whole. A backend that cannot stream it, or streams one already, plays
    /// it as start() does; every other call treats the id like any other.
    virtual bool startStream(int id, const std::string& path, bool loop, float volume)
    {
        return start(id, path, loop, volume);
    }
    /// Silences the id for good. No finish is reported for it afterwards.
    virtual void stop(int id) = 0;
    /// Holds the id where it is; its remaining time stops running.
    virtual void pause(int id) = 0;
    /// Lets a paused id go on from where it was held.
    virtual void resume(int id) = 0;
    /// Pauses every playing id (ids already paused stay so).
    virtual void pauseAll() = 0;
    /// Resumes every paused id, however it was paused.
    virtual void resumeAll() = 0;
    /// Volume 0..1, already clamped by the facade.
    virtual void setVolume(int id, float volume) = 0;
    /// Turning looping off lets the sound end at the end of its current pass.
    virtual void setLoop(int id, bool loop) = 0;

    /// Length of one pass of the file in seconds, or -1 when it cannot be decoded.
    virtual double duration(const std::string& path) = 0;
    /// Decodes and caches the file ahead of its first play; false when it cannot.
    virtual bool preload(const std::string& path) = 0;
    /// Drops the file's cached data. No sound of the file is playing.
    virtual void uncache(const std::string& path) = 0;
    /// Drops every file's cached data. No sound is playing.
    virtual void uncacheAll() = 0;

    /// Called once a frame with the game time in seconds; appends to `finished`, in the
    /// order they ended, the ids that ended by themselves since the last call.
    virtual void update(double gameTime, std::vector<int>& finished) = 0;
};

}  // namespace engine
