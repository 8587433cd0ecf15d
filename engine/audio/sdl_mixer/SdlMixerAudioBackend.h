#pragma once
// Real sound through SDL2_mixer: every file is decoded whole into a chunk
// (effects and music alike) and played on one of kMaxVoices mixer channels.
//
// Limitations: decoded files stay in memory until uncached (a long music
// track costs about 10 MB a minute); a sound starts at the update() after
// play2d (at most one frame late), so the loop and volume set in the same frame
// apply from its first sample; turning looping on for a sound already started
// without it adds a gap of up to one frame when its pass ends; only one
// instance may be open at a time, because SDL_mixer's finish hook is global.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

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

    SdlMixerAudioBackend() = default;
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
    int channelOwner_[kMaxVoices];      // id on each mixer channel, or -1
    std::vector<int> channelsToCheck_;  // reported finished by the mixer, not yet confirmed
    int frequency_ = 0;
    int outputChannels_ = 0;
    int bytesPerSample_ = 0;
};

}  // namespace engine
