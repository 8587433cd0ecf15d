#pragma once
// Real sound through SDL2_mixer. An effect is decoded whole into a chunk and played on one
// of kMaxVoices mixer channels; a stream (music) is SDL_mixer's one music stream, decoded
// from its file as it plays.
//
// Limitations: decoded effects stay in memory until uncached; one stream at a time (a
// second plays as a chunk); a sound starts at the update() after play2d (at most one frame
// late), so the loop and volume set in the same frame apply from its first sample; turning
// looping on for a sound already started without it adds a gap of up to one frame when its
// pass ends, and turning it off for a stream ends it up to a frame after its pass; only one
// instance may be open at a time, because SDL_mixer's finish hooks are global.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    /// Opens the default output device (SDL_AUDIODRIVER picks the driver); null when no
    /// device can open or another instance is open. Closing happens in the destructor.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    const char* name() const override { return "sdl_mixer"; }

    bool start(int id, const std::string& path, bool loop, float volume) override;
    bool startStream(int id, const std::string& path, bool loop, float volume) override;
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

    /// Bytes of decoded sound held now (cached chunks); a stream adds only its decoder's buffers.
    size_t decodedBytes() const;
    /// Seconds into the current pass of the stream; -1 without one (or when its decoder cannot tell).
    double streamPosition() const;

private:
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
        bool started = false;      // handed to the mixer (happens in update)
        bool startedLooping = false;
        bool paused = false;
        uint64_t startedAt = 0;    // SDL ticks of the current pass sequence
        uint64_t pausedAt = 0;
        uint64_t pausedFor = 0;    // ticks spent paused since startedAt
    };

    struct Stream {
        int id = -1;
        Mix_Music* music = nullptr;
        int volume = 0;  // 0..MIX_MAX_VOLUME
        bool loop = false;
        bool started = false;
        bool startedLooping = false;
        bool paused = false;
        double lastPosition = 0.0;  // where the pass was at the last update, to see it wrap
    };

    SdlMixerAudioBackend() = default;
    bool isStream(int id) const { return stream_.id == id && stream_.music; }
    void beginStream();
    void endStream();
    void updateStream(std::vector<int>& finished);
    Mix_Chunk* load(const std::string& path);
    int freeChannel() const;
    void begin(Voice& voice);
    uint64_t chunkMilliseconds(const Mix_Chunk* chunk) const;
    void hold(Voice& voice);
    void release(Voice& voice);
    void endAfterThisPass(const Voice& voice);
    void forget(std::map<int, Voice>::iterator voice);

    std::map<int, Voice> voices_;
    std::map<std::string, Mix_Chunk*> chunks_;
    Stream stream_;
    int channelOwner_[kMaxVoices];      // id on each mixer channel, or -1
    std::vector<int> channelsToCheck_;  // reported finished by the mixer, not yet confirmed
    int frequency_ = 0;
    int outputChannels_ = 0;
    int bytesPerSample_ = 0;
};

}  // namespace engine
