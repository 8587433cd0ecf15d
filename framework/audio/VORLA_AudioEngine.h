#pragma once
// The one place pages play sound effects and background music through.
//
// Effects honour the stored "SFX_DISABLED" switch; music does not (its callers
// test "MUSIC_DISABLED" themselves, because turning music back on must restart
// a track, which only the caller knows). Names are asset names ("boing.mp3"),
// found through FileUtils; a name with no asset plays nothing and gives -1.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace dunedig {

class VORLA_AudioEngine {
public:
    /// What the facade is starting while it is inside the engine's play2d, so an
    /// engine observer can tell music from effects and see the name the caller gave.
    struct PlayRequest {
        std::string name;
        bool music = false;
    };

    /// Created on first use, never destroyed.
    static VORLA_AudioEngine* sharedInstance();

    /// -1 and silence while "SFX_DISABLED" is set; otherwise playEffect(file, false).
    int playEffect(std::string_view file);
    /// Starts an effect at the current effects volume; its id leaves the playing
    /// list when it finishes or is stopped. -1 when sound effects are off or the
    /// file cannot be played.
    int playEffect(std::string_view file, bool loop);
    /// Stops the effect; unknown or finished ids are ignored.
    void stopEffect(int id);
    void stopAllEffects();
    /// Volume 0..1 for every playing effect and every effect started later.
    void setEffectsVolume(float volume);
    /// Drops the file's decoded data; its effects still playing stop.
    void unloadEffect(std::string_view file);

    /// Replaces the current track (only one plays); the new one gets the music volume.
    /// Returns the new track's id, -1 when it cannot be played.
    int playBackgroundMusic(std::string_view file, bool loop);
    void stopBackgroundMusic();
    /// Volume 0..1 for the current track and every later one.
    void setBackgroundMusicVolume(float volume);

    /// Forgets the id in the playing list; the finish callback of every effect.
    void removeIdFromList(int id);

    int backgroundMusicId() const { return backgroundMusicId_; }
    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }
    /// Ids of effects started and not yet finished or stopped, oldest first.
    const std::vector<int>& playingEffects() const { return playingEffects_; }

    /// The play in progress inside play2d, or null outside of it. Valid only during
    /// the engine's play event.
    const PlayRequest* requestInProgress() const { return requesting_ ? &request_ : nullptr; }

    /// Tests only: stops what this facade started and returns to the first-use state.
    void resetForTesting();

private:
    VORLA_AudioEngine() = default;
    int start(std::string_view file, bool loop, bool music);
    bool soundEffectsDisabled() const;

    int backgroundMusicId_ = -1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 0.2f;
    std::vector<int> playingEffects_;
    PlayRequest request_;
    bool requesting_ = false;
};

}  // namespace dunedig
