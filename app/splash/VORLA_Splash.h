#pragma once
// The splash: a white page, the animated logo with its jingle, then the splash
// picture fades in over it with the main theme, and the main menu takes over
// (fading through white) about 8.9 s after start.
//
// The first frame shows the white page alone, so it is all that is read before it: the
// logo's atlas picture and the splash picture load behind it (the logo and the picture,
// hidden until later, are made once their pictures are there), followed by every picture of
// the main menu, which the menu keeps when it takes over.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/layers/PagePictures.h"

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
    static constexpr const char* kLogoSkeleton = "LogoSpine.json";
    static constexpr const char* kLogoAtlas = "LogoSpine.atlas";
    /// The picture the logo's atlas names.
    static constexpr const char* kLogoPicture = "LogoSpine.png";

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

    /// Null until the logo's picture has arrived (by the time runSplash shows it).
    VORLA_SkeletonNode* getLogo() const { return logo_; }
    /// Null until the splash picture has arrived.
    engine::Sprite* getSplashPicture() const { return splashPicture_; }
    engine::Sprite* getBackground() const { return background_; }
    /// "splash" + screen-ratio suffix + ".jpg".
    const std::string& getSplashPictureName() const { return splashPictureName_; }
    /// The main menu's pictures, loading or loaded.
    const PagePictures& getMenuPictures() const { return menuPictures_; }

private:
    void runPictureSequence();
    /// Makes the logo and the splash picture once their pictures are cached; `now` finishes
    /// loading them first (the frame waits).
    void addLogoAndPicture(bool now);

    engine::Size2 windowSize_;
    engine::Sprite* background_ = nullptr;  // children of the splash
    VORLA_SkeletonNode* logo_ = nullptr;
    engine::Sprite* splashPicture_ = nullptr;
    std::string splashPictureName_;
    PagePictures ownPictures_;
    PagePictures menuPictures_;
    bool logoAndPictureAdded_ = false;
    bool pictureSequenceStarted_ = false;
};

}  // namespace dunedig
