#pragma once
// Values shared by the audio facade, its backends and whoever observes them.

#include <functional>
#include <string>

namespace engine {

/// What play2d returns when a sound cannot start; never a valid id.
inline constexpr int kInvalidAudioId = -1;

/// Where a sound id stands. An id that finished, was stopped or never existed is kNone.
enum class AudioState { kNone, kPlaying, kPaused };

/// Called once when a sound ends by itself (never for stop() or a looping sound),
/// on the main thread from AudioEngine::update(). The path is the one given to play2d.
using AudioFinishCallback = std::function<void(int id, const std::string& path)>;

/// One thing that happened to a sound, for traces. Times are game seconds.
struct AudioEvent {
    enum class Kind {
        kPlay,    ///< a sound started: path, id, loop, volume are set
        kStop,    ///< stop(), stopAll() or uncache() ended the sound: id is set
        kFinish,  ///< the sound ended by itself: id and path are set
        kLoop,    ///< setLoop changed the looping of a sound: id and loop are set
    };
    Kind kind = Kind::kPlay;
    double time = 0.0;
    int id = kInvalidAudioId;
    std::string path;
    bool loop = false;
    float volume = 1.0f;
};

/// Receives every AudioEvent synchronously on the main thread.
using AudioObserver = std::function<void(const AudioEvent&)>;

}  // namespace engine
