#pragma once
// The splash: a white page, the animated logo with its jingle, then the splash
// picture fades in over it with the main theme, and the main menu takes over
// (fading through white) about 8.9 s after start.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace dunedig {

class VORLA_SkeletonNode;

class VORLA_Splash : public engine::Layer {
public:
    static constexpr float kStartDelaySeconds = 0.5f;
    static constexpr float kPictureDelaySeconds = 1.0f;
    static constexpr float kPictureFadeSeconds = 0.3f;
    static constexpr float kPictureHoldSeconds = 4.5f;
    static constexpr float kMenuFadeSeconds = 0.5f;
    static constexpr float kMusicVolume = 0.2f;
    /// Systems at or below this API level get the main menu without the fade.
    static constexpr int kLastApiLevelWithoutFade = 22;
    static constexpr const char* kLogoTrack = "logoSoundTrack.mp3";
    static constexpr const char* kMainTheme = "maintheme2.mp3";
    static constexpr const char* kLogoAnimation = "animation";

    /// A new scene holding a new splash; autoreleased; null when the layer fails.
    static engine::Scene* scene();
    /// Autoreleased; null when the engine layer fails. Missing pictures or logo files
    /// leave their part out; the splash still hands over to the main menu.
    static VORLA_Splash* create();
    bool init() override;
    ~VORLA_Splash() override;

    void onEnter() override;

    /// Plays the jingle and the logo animation; when it completes, the picture sequence.
    void runSplash();
    /// The main theme, looping, unless "MUSIC_DISABLED"; otherwise silence.
    void startBackgroundMusic();
    /// Replaces the running scene with the main menu (curtains off).
    void startGame();

    VORLA_SkeletonNode* getLogo() const { return logo_; }
    engine::Sprite* getSplashPicture() const { return splashPicture_; }
    engine::Sprite* getBackground() const { return background_; }
    /// "splash" + screen-ratio suffix + ".jpg".
    const std::string& getSplashPictureName() const { return splashPictureName_; }

private:
    void runPictureSequence();

    engine::Size2 windowSize_;
    engine::Sprite* background_ = nullptr;  // children of the splash
    VORLA_SkeletonNode* logo_ = nullptr;
    engine::Sprite* splashPicture_ = nullptr;
    std::string splashPictureName_;
    bool pictureSequenceStarted_ = false;
};

}  // namespace dunedig
