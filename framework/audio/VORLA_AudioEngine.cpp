#include "framework/audio/VORLA_AudioEngine.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "framework/settings/SettingKeys.h"

namespace dunedig {
namespace {

float clampVolume(float volume)
{
    if (!(volume > 0.0f)) return 0.0f;  // NaN lands here too
    return volume > 1.0f ? 1.0f : volume;
}

}  // namespace

VORLA_AudioEngine* VORLA_AudioEngine::sharedInstance()
{
    static VORLA_AudioEngine* instance = new VORLA_AudioEngine();
    return instance;
}

bool VORLA_AudioEngine::soundEffectsDisabled() const
{
    return engine::UserDefault::getInstance().getBoolForKey(settingkeys::kSfxDisabled, false);
}

int VORLA_AudioEngine::start(std::string_view file, bool loop, bool music)
{
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return engine::kInvalidAudioId;
    request_ = PlayRequest{std::string(file), music};
    requesting_ = true;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Music is long: it plays from its file as it goes.
    const int id = music ? audio.playStream(path, loop, 1.0f) : audio.play2d(path, loop, 1.0f);
    requesting_ = false;
    return id;
}

int VORLA_AudioEngine::playEffect(std::string_view file)
{
    if (soundEffectsDisabled()) return engine::kInvalidAudioId;
    return playEffect(file, false);
}

int VORLA_AudioEngine::playEffect(std::string_view file, bool loop)
{
    if (soundEffectsDisabled()) return engine::kInvalidAudioId;
    const int id = start(file, loop, false);
    // An id that never played would never finish, so it would stay in the list for good.
    if (id == engine::kInvalidAudioId) return id;

    auto& audio = engine::AudioEngine::instance();
    playingEffects_.push_back(id);
    for (int playing : playingEffects_) audio.setVolume(playing, effectsVolume_);
    audio.setLoop(id, loop);
    audio.setFinishCallback(id, [](int finished, const std::string&) {
        VORLA_AudioEngine::sharedInstance()->removeIdFromList(finished);
    });
    return id;
}

void VORLA_AudioEngine::stopEffect(int id)
{
    engine::AudioEngine::instance().stop(id);
    removeIdFromList(id);
}

void VORLA_AudioEngine::stopAllEffects()
{
    // Swapped out first: stopping reports to observers, which may start new effects.
    std::vector<int> ids;
    ids.swap(playingEffects_);
    for (int id : ids) engine::AudioEngine::instance().stop(id);
}

void VORLA_AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    for (int id : playingEffects_) engine::AudioEngine::instance().setVolume(id, effectsVolume_);
}

void VORLA_AudioEngine::unloadEffect(std::string_view file)
{
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return;
    auto& audio = engine::AudioEngine::instance();
    audio.uncache(path);
    // Uncaching stops the file's sounds without finish callbacks, so their ids go here.
    std::erase_if(playingEffects_, [&](int id) { return audio.getState(id) == engine::AudioState::kNone; });
    if (audio.getState(backgroundMusicId_) == engine::AudioState::kNone) backgroundMusicId_ = -1;
}

int VORLA_AudioEngine::playBackgroundMusic(std::string_view file, bool loop)
{
    stopBackgroundMusic();
    backgroundMusicId_ = start(file, loop, true);
    auto& audio = engine::AudioEngine::instance();
    audio.setLoop(backgroundMusicId_, loop);
    audio.setVolume(backgroundMusicId_, musicVolume_);
    return backgroundMusicId_;
}

void VORLA_AudioEngine::stopBackgroundMusic()
{
    engine::AudioEngine::instance().stop(backgroundMusicId_);
    backgroundMusicId_ = -1;
}

void VORLA_AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    engine::AudioEngine::instance().setVolume(backgroundMusicId_, musicVolume_);
}

void VORLA_AudioEngine::removeIdFromList(int id)
{
    std::erase(playingEffects_, id);
}

void VORLA_AudioEngine::resetForTesting()
{
    stopAllEffects();
    stopBackgroundMusic();
    effectsVolume_ = 1.0f;
    musicVolume_ = 0.2f;
    requesting_ = false;
}

}  // namespace dunedig
