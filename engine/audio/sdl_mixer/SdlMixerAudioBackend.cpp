#include "engine/audio/sdl_mixer/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <mutex>

#include "engine/audio/SoundDuration.h"
#include "engine/core/FileRead.h"

namespace engine {

namespace {

// The mixer reports finished channels from its audio thread (or from inside
// Mix_HaltChannel on ours). The report only says "look at this channel": the
// channel may already carry another sound by the time update() reads it, so
// update() confirms with Mix_Playing before it believes a sound ended. The
// queue is never freed, so a late report during exit cannot touch a dead object.
struct FinishedChannels {
    std::mutex mutex;
    std::vector<int> channels;
};

FinishedChannels& finishedChannels()
{
    static FinishedChannels* queue = new FinishedChannels();
    return *queue;
}

void SDLCALL onChannelFinished(int channel)
{
    FinishedChannels& queue = finishedChannels();
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.channels.push_back(channel);
}

std::atomic<bool> deviceOpen{false};

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open()
{
    if (deviceOpen.exchange(true)) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceOpen = false;
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // what is missing shows later as files that do not load
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    Uint16 format = 0;
    Mix_QuerySpec(&backend->frequency_, &format, &backend->outputChannels_);
    backend->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    std::fill(std::begin(backend->channelOwner_), std::end(backend->channelOwner_), -1);
    Mix_AllocateChannels(kMaxVoices);
    {
        FinishedChannels& queue = finishedChannels();
        std::lock_guard<std::mutex> lock(queue.mutex);
        queue.channels.clear();
        queue.channels.reserve(4 * kMaxVoices);  // keeps the audio thread from allocating
    }
    Mix_ChannelFinished(onChannelFinished);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend()
{
    Mix_ChannelFinished(nullptr);
    endStream();
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Mix_Chunk* SdlMixerAudioBackend::load(const std::string& path)
{
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        return it->second;
    }
    // Read here, so that a FIFO or a device at the path is refused before the mixer opens it.
    std::optional<std::vector<uint8_t>> bytes = readWholeFile(path);
    if (!bytes || bytes->empty() || bytes->size() > size_t(INT32_MAX)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
    if (chunk && chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    if (chunk) {
        chunks_.emplace(path, chunk);  // failures are retried: the file may appear later
    }
    return chunk;
}

uint64_t SdlMixerAudioBackend::chunkMilliseconds(const Mix_Chunk* chunk) const
{
    const uint64_t bytesPerSecond = uint64_t(frequency_) * outputChannels_ * bytesPerSample_;
    return bytesPerSecond == 0 ? 0 : uint64_t(chunk->alen) * 1000 / bytesPerSecond;
}

int SdlMixerAudioBackend::freeChannel() const
{
    for (int channel = 0; channel < kMaxVoices; ++channel) {
        if (channelOwner_[channel] < 0 && !Mix_Playing(channel)) {
            return channel;
        }
    }
    return -1;
}

bool SdlMixerAudioBackend::start(int id, const std::string& path, bool loop, float volume)
{
    Mix_Chunk* chunk = load(path);
    const int channel = chunk ? freeChannel() : -1;
    if (channel < 0) {
        return false;
    }
    Voice& voice = voices_[id];
    voice.channel = channel;
    voice.chunk = chunk;
    voice.loop = loop;
    channelOwner_[channel] = id;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    return true;
}

bool SdlMixerAudioBackend::startStream(int id, const std::string& path, bool loop, float volume)
{
    if (stream_.music) return start(id, path, loop, volume);  // the mixer has one music stream
    if (!isRegularFile(path)) return false;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return false;
    stream_ = Stream{};
    stream_.id = id;
    stream_.music = music;
    stream_.loop = loop;
    stream_.volume = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    return true;
}

void SdlMixerAudioBackend::beginStream()
{
    stream_.started = true;
    stream_.startedLooping = stream_.loop;
    stream_.lastPosition = 0.0;
    Mix_VolumeMusic(stream_.volume);
    // A refused start reads as the end at the next update: the mixer is not playing it.
    Mix_PlayMusic(stream_.music, stream_.loop ? -1 : 1);
}

void SdlMixerAudioBackend::endStream()
{
    if (!stream_.music) return;
    if (stream_.started) Mix_HaltMusic();
    Mix_FreeMusic(stream_.music);
    stream_ = Stream{};
}

void SdlMixerAudioBackend::updateStream(std::vector<int>& finished)
{
    if (!stream_.music || stream_.paused) return;
    if (!stream_.started) {
        beginStream();
        return;
    }
    if (!Mix_PlayingMusic()) {
        if (stream_.loop) {
            beginStream();  // looping was turned on after a single pass began
            return;
        }
        finished.push_back(stream_.id);
        endStream();
        return;
    }
    if (!stream_.loop && stream_.startedLooping) {
        // Looping was turned off: the pass ends where the position wraps back.
        const double position = Mix_GetMusicPosition(stream_.music);
        if (position < 0.0 || position < stream_.lastPosition) {
            finished.push_back(stream_.id);
            endStream();
            return;
        }
        stream_.lastPosition = position;
    }
}

size_t SdlMixerAudioBackend::decodedBytes() const
{
    size_t bytes = 0;
    for (const auto& [path, chunk] : chunks_) bytes += chunk->alen;
    return bytes;
}

double SdlMixerAudioBackend::streamPosition() const
{
    return stream_.music && stream_.started ? Mix_GetMusicPosition(stream_.music) : -1.0;
}

void SdlMixerAudioBackend::begin(Voice& voice)
{
    voice.started = true;
    voice.startedLooping = voice.loop;
    voice.startedAt = SDL_GetTicks64();
    voice.pausedFor = 0;
    if (Mix_PlayChannel(voice.channel, voice.chunk, voice.loop ? -1 : 0) < 0) {
        // No finish will be reported for a refused start; a silent channel reads as the end.
        channelsToCheck_.push_back(voice.channel);
    }
}

void SdlMixerAudioBackend::forget(std::map<int, Voice>::iterator voice)
{
    channelOwner_[voice->second.channel] = -1;
    voices_.erase(voice);
}

void SdlMixerAudioBackend::stop(int id)
{
    if (isStream(id)) {
        endStream();
        return;
    }
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    if (it->second.started) {
        Mix_HaltChannel(it->second.channel);
    }
    forget(it);
}

void SdlMixerAudioBackend::hold(Voice& voice)
{
    voice.paused = true;
    if (voice.started) {
        Mix_Pause(voice.channel);
        voice.pausedAt = SDL_GetTicks64();
    }
}

void SdlMixerAudioBackend::release(Voice& voice)
{
    voice.paused = false;
    if (voice.started) {
        voice.pausedFor += SDL_GetTicks64() - voice.pausedAt;
        Mix_Resume(voice.channel);
        if (!voice.loop && voice.startedLooping) {
            endAfterThisPass(voice);  // the mixer's own countdown would count the pause as well
        }
    }
}

void SdlMixerAudioBackend::pause(int id)
{
    if (isStream(id)) {
        if (stream_.started && !stream_.paused) Mix_PauseMusic();
        stream_.paused = true;
        return;
    }
    auto it = voices_.find(id);
    if (it != voices_.end() && !it->second.paused) {
        hold(it->second);
    }
}

void SdlMixerAudioBackend::resume(int id)
{
    if (isStream(id)) {
        if (stream_.started && stream_.paused) Mix_ResumeMusic();
        stream_.paused = false;
        return;
    }
    auto it = voices_.find(id);
    if (it != voices_.end() && it->second.paused) {
        release(it->second);
    }
}

void SdlMixerAudioBackend::pauseAll()
{
    pause(stream_.id);
    for (auto& [id, voice] : voices_) {
        if (!voice.paused) {
            hold(voice);
        }
    }
}

void SdlMixerAudioBackend::resumeAll()
{
    resume(stream_.id);
    for (auto& [id, voice] : voices_) {
        if (voice.paused) {
            release(voice);
        }
    }
}

void SdlMixerAudioBackend::setVolume(int id, float volume)
{
    if (isStream(id)) {
        stream_.volume = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
        if (stream_.started) Mix_VolumeMusic(stream_.volume);
        return;
    }
    auto it = voices_.find(id);
    if (it != voices_.end()) {
        Mix_Volume(it->second.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
}

void SdlMixerAudioBackend::endAfterThisPass(const Voice& voice)
{
    const uint64_t pass = chunkMilliseconds(voice.chunk);
    const uint64_t played = SDL_GetTicks64() - voice.startedAt - voice.pausedFor;
    const uint64_t left = pass == 0 ? 1 : pass - played % pass;
    Mix_ExpireChannel(voice.channel, static_cast<int>(std::clamp<uint64_t>(left, 1, INT32_MAX)));
}

void SdlMixerAudioBackend::setLoop(int id, bool loop)
{
    if (isStream(id)) {
        // A looping stream that may end is watched by updateStream; a single pass that should
        // loop is started again when it ends.
        if (stream_.loop != loop && stream_.started && Mix_PlayingMusic()) {
            stream_.lastPosition = std::max(0.0, Mix_GetMusicPosition(stream_.music));
        }
        stream_.loop = loop;
        return;
    }
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.loop == loop) {
        return;
    }
    Voice& voice = it->second;
    voice.loop = loop;
    if (!voice.started) {
        return;  // begin() plays it with the right loop count
    }
    if (loop) {
        // A looping pass goes on; a single pass is played again by update() when it ends.
        Mix_ExpireChannel(voice.channel, -1);
    } else if (voice.startedLooping && !voice.paused) {
        endAfterThisPass(voice);
    }
}

double SdlMixerAudioBackend::duration(const std::string& path)
{
    // From the decoded chunk when there is one; otherwise from the file's own frames, without
    // decoding it (a long track asked only for its length stays on disk).
    auto cached = chunks_.find(path);
    const double bytesPerSecond = double(frequency_) * outputChannels_ * bytesPerSample_;
    if (cached != chunks_.end() && bytesPerSecond > 0.0) return cached->second->alen / bytesPerSecond;
    return soundFileDuration(path);
}

bool SdlMixerAudioBackend::preload(const std::string& path)
{
    return load(path) != nullptr;
}

void SdlMixerAudioBackend::uncache(const std::string& path)
{
    auto chunk = chunks_.find(path);
    if (chunk == chunks_.end()) {
        return;
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        auto next = std::next(it);
        if (it->second.chunk == chunk->second) {
            stop(it->first);
        }
        it = next;
    }
    Mix_FreeChunk(chunk->second);
    chunks_.erase(chunk);
}

void SdlMixerAudioBackend::uncacheAll()
{
    endStream();
    Mix_HaltChannel(-1);
    voices_.clear();
    std::fill(std::begin(channelOwner_), std::end(channelOwner_), -1);
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    chunks_.clear();
}

void SdlMixerAudioBackend::update(double gameTime, std::vector<int>& finished)
{
    std::vector<int> reported;
    {
        FinishedChannels& queue = finishedChannels();
        std::lock_guard<std::mutex> lock(queue.mutex);
        reported.assign(queue.channels.begin(), queue.channels.end());
        queue.channels.clear();
    }
    for (int channel : reported) {
        if (std::find(channelsToCheck_.begin(), channelsToCheck_.end(), channel) == channelsToCheck_.end()) {
            channelsToCheck_.push_back(channel);
        }
    }

    std::vector<int> toCheck;
    toCheck.swap(channelsToCheck_);  // begin() below may add to it
    for (int channel : toCheck) {
        const int id = channel >= 0 && channel < kMaxVoices ? channelOwner_[channel] : -1;
        auto it = voices_.find(id);
        if (it == voices_.end() || !it->second.started) {
            continue;  // a report about a sound that was stopped before this one began
        }
        if (Mix_Playing(channel)) {
            channelsToCheck_.push_back(channel);  // reported early, or about the sound before
            continue;
        }
        if (it->second.loop) {
            begin(it->second);  // looping was turned on after a single pass began
            continue;
        }
        finished.push_back(id);
        forget(it);
    }

    for (auto& [id, voice] : voices_) {
        if (!voice.started && !voice.paused) {
            begin(voice);
        }
    }
    updateStream(finished);
}

}  // namespace engine
