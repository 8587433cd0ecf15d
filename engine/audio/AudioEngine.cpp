#include "engine/audio/AudioEngine.h"

#include <utility>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/audio/sdl_mixer/SdlMixerAudioBackend.h"

namespace engine {

namespace {

float clampVolume(float volume)
{
    if (!(volume > 0.0f)) {  // NaN lands here too
        return 0.0f;
    }
    return volume > 1.0f ? 1.0f : volume;
}

}  // namespace

AudioEngine& AudioEngine::instance()
{
    // Leaked on purpose: a device closed from a static destructor could outlive SDL itself.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

void AudioEngine::init(std::unique_ptr<AudioBackend> backend)
{
    stopMatching(nullptr);
    backend_.reset();  // the old device closes before the new one opens
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    std::vector<int> none;  // a fresh backend has nothing to finish; this only hands it the time
    backend_->update(gameTime_, none);
}

void AudioEngine::useRecording()
{
    init(std::make_unique<RecordingAudioBackend>());
}

bool AudioEngine::useSdlMixer()
{
    stopMatching(nullptr);
    backend_.reset();  // the device cannot be opened twice
    std::unique_ptr<SdlMixerAudioBackend> device = SdlMixerAudioBackend::open();
    const bool real = device != nullptr;
    init(std::move(device));
    return real;
}

void AudioEngine::shutdown()
{
    stopMatching(nullptr);
    backend_.reset();
}

AudioBackend& AudioEngine::backend()
{
    if (!backend_) {
        init(nullptr);
    }
    return *backend_;
}

RecordingAudioBackend* AudioEngine::recording()
{
    return dynamic_cast<RecordingAudioBackend*>(&backend());
}

int AudioEngine::play2d(const std::string& fullPath, bool loop, float volume)
{
    return begin(fullPath, loop, volume, false);
}

int AudioEngine::playStream(const std::string& fullPath, bool loop, float volume)
{
    return begin(fullPath, loop, volume, true);
}

int AudioEngine::begin(const std::string& fullPath, bool loop, float volume, bool stream)
{
    const float clamped = clampVolume(volume);
    const int id = nextId_;
    AudioBackend& device = backend();
    if (!(stream ? device.startStream(id, fullPath, loop, clamped) : device.start(id, fullPath, loop, clamped))) {
        return kInvalidAudioId;
    }
    ++nextId_;
    Sound& sound = sounds_[id];
    sound.path = fullPath;
    sound.loop = loop;
    sound.volume = clamped;
    emit(AudioEvent::Kind::kPlay, id, sound);
    return id;
}

void AudioEngine::stop(int id)
{
    auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        return;
    }
    Sound sound = std::move(it->second);
    sounds_.erase(it);
    backend_->stop(id);
    emit(AudioEvent::Kind::kStop, id, sound);
}

void AudioEngine::stopAll()
{
    stopMatching(nullptr);
}

void AudioEngine::stopMatching(const std::string* path)
{
    std::vector<int> ids;
    for (const auto& [id, sound] : sounds_) {
        if (!path || sound.path == *path) {
            ids.push_back(id);
        }
    }
    for (int id : ids) {
        stop(id);
    }
}

void AudioEngine::pause(int id)
{
    auto it = sounds_.find(id);
    if (it == sounds_.end() || it->second.paused) {
        return;
    }
    it->second.paused = true;
    backend_->pause(id);
}

void AudioEngine::resume(int id)
{
    auto it = sounds_.find(id);
    if (it == sounds_.end() || !it->second.paused) {
        return;
    }
    it->second.paused = false;
    backend_->resume(id);
}

void AudioEngine::pauseAll()
{
    for (auto& [id, sound] : sounds_) {
        sound.paused = true;
    }
    backend().pauseAll();
}

void AudioEngine::resumeAll()
{
    for (auto& [id, sound] : sounds_) {
        sound.paused = false;
    }
    backend().resumeAll();
}

void AudioEngine::setVolume(int id, float volume)
{
    auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        return;
    }
    const float clamped = clampVolume(volume);
    if (clamped == it->second.volume) {
        return;
    }
    it->second.volume = clamped;
    backend_->setVolume(id, clamped);
}

float AudioEngine::getVolume(int id) const
{
    auto it = sounds_.find(id);
    return it == sounds_.end() ? 1.0f : it->second.volume;
}

void AudioEngine::setLoop(int id, bool loop)
{
    auto it = sounds_.find(id);
    if (it == sounds_.end() || it->second.loop == loop) {
        return;
    }
    it->second.loop = loop;
    backend_->setLoop(id, loop);
    emit(AudioEvent::Kind::kLoop, id, it->second);
}

bool AudioEngine::isLoop(int id) const
{
    auto it = sounds_.find(id);
    return it != sounds_.end() && it->second.loop;
}

AudioState AudioEngine::getState(int id) const
{
    auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        return AudioState::kNone;
    }
    return it->second.paused ? AudioState::kPaused : AudioState::kPlaying;
}

double AudioEngine::getDuration(const std::string& fullPath)
{
    return backend().duration(fullPath);
}

void AudioEngine::setFinishCallback(int id, AudioFinishCallback callback)
{
    auto it = sounds_.find(id);
    if (it != sounds_.end()) {
        it->second.onFinish = std::move(callback);
    }
}

void AudioEngine::setObserver(AudioObserver observer)
{
    observer_ = std::move(observer);
}

bool AudioEngine::preload(const std::string& fullPath)
{
    return backend().preload(fullPath);
}

void AudioEngine::uncache(const std::string& fullPath)
{
    stopMatching(&fullPath);
    backend().uncache(fullPath);
}

void AudioEngine::uncacheAll()
{
    stopMatching(nullptr);
    backend().uncacheAll();
}

void AudioEngine::update(double gameTimeSeconds)
{
    gameTime_ = gameTimeSeconds;
    std::vector<int> finished;
    backend().update(gameTimeSeconds, finished);
    for (int id : finished) {
        auto it = sounds_.find(id);
        if (it == sounds_.end()) {
            continue;  // stopped by an earlier callback of this update
        }
        Sound sound = std::move(it->second);
        sounds_.erase(it);
        emit(AudioEvent::Kind::kFinish, id, sound);
        if (sound.onFinish) {
            sound.onFinish(id, sound.path);
        }
    }
}

void AudioEngine::emit(AudioEvent::Kind kind, int id, const Sound& sound)
{
    if (!observer_) {
        return;
    }
    AudioEvent event;
    event.kind = kind;
    event.time = gameTime_;
    event.id = id;
    event.path = sound.path;
    event.loop = sound.loop;
    event.volume = sound.volume;
    observer_(event);
}

}  // namespace engine
