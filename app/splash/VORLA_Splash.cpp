/*
 * Carries the start-up screen from its first white frame to the scene that replaces it. init shows
 * the background, starts the picture loads, and sets two things going side by side: a scheduled
 * poll that builds the hidden logo and splash picture, and a delayed action that calls runSplash.
 * From there each stage starts the next through a callback: logo animation, picture sequence,
 * theme music, then startGame. Two flags, one for building the nodes and one for the picture
 * sequence, let each of these happen only once, whichever path gets there first.
 */
#include "app/splash/VORLA_Splash.h"

#include "engine/actions/Actions.h"
#include "engine/core/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/transitions/Transitions.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/PageUnavailableLayer.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "framework/layers/ScreenRatio.h"
#include "framework/services/Trace.h"
#include "framework/services/VORLA_Bridge.h"
#include "framework/settings/SettingKeys.h"
#include "framework/skeleton/VORLA_SkeletonNode.h"
#include "game/GameManager.h"

namespace dunedig {

namespace {
// Height of the screen the logo was laid out for.
constexpr float kLogoDesignHeight = 532.f;
// schedule and unschedule must use this same key, or the poll would not be stopped.
constexpr const char* kAddLogoKey = "addLogoAndPicture";
}  // namespace

engine::Scene* VORLA_Splash::scene()
{
    engine::Scene* scene = engine::Scene::create();
    VORLA_Splash* splash = scene ? create() : nullptr;
    if (!splash) return nullptr;
    scene->addChild(splash);
    return scene;
}

VORLA_Splash* VORLA_Splash::create() { return engine::createAutoreleased<VORLA_Splash>(); }

bool VORLA_Splash::init()
{
    if (!Layer::init()) return false;
    windowSize_ = engine::Director::getInstance()->getWinSize();
    const float W = windowSize_.width;
    const float H = windowSize_.height;

    if ((background_ = engine::Sprite::create("bg_white.png"))) {
        // Measured before scaling, so each axis gets its own stretch factor; an empty box would
        // mean dividing by zero.
        const engine::Rect2 box = background_->getBoundingBox();
        if (box.size.width > 0.f && box.size.height > 0.f) {
            background_->setScale(W / box.size.width, H / box.size.height);
        }
        background_->setPosition(W / 2.f, H / 2.f);
        addChild(background_, 0);
    }

    splashPictureName_ = ratioFileName("splash", "jpg");
    ownPictures_.load({kLogoPicture, splashPictureName_});
    menuPictures_.load(SceneCatalogue::pagePictures(GameManager::getMainScene()));
    // The menu is left through the curtains.
    menuPictures_.load({VORLA_PageLayer::curtainPictureName()});
    // Passing false keeps the poll from blocking: it returns at once until the pictures are in.
    schedule([this](float) { addLogoAndPicture(false); }, 0.f, kAddLogoKey);

    // The delay is also the limit for background loading: runSplash then waits for whatever the
    // poll has not yet added.
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelaySeconds),
                                       engine::CallFunc::create([this] { runSplash(); })));
    return true;
}

void VORLA_Splash::addLogoAndPicture(bool now)
{
    // Both the poll and runSplash come here, so the later caller must not add a second logo and
    // picture.
    if (logoAndPictureAdded_) return;
    if (now) ownPictures_.finish();
    // Leaving before the flag is set and the poll unscheduled means a later tick can try again.
    if (!ownPictures_.isLoaded()) return;
    logoAndPictureAdded_ = true;
    unschedule(kAddLogoKey);
    const float W = windowSize_.width;
    const float H = windowSize_.height;

    // With H = 1064 the design factor is 2, so the logo is scaled by 0.8, or by 0.6 when the ratio
    // is below 1.43.
    const float logoFactor = screenRatio(windowSize_) < 1.43f ? 0.3f : 0.4f;
    if ((logo_ = VORLA_SkeletonNode::createWithFile(kLogoSkeleton, kLogoAtlas))) {
        logo_->setScale(H / kLogoDesignHeight * logoFactor);
        logo_->setPosition(W * 0.5f, H * 0.4f);
        logo_->setVisible(false);
        addChild(logo_, 1);
    }

    if ((splashPicture_ = engine::Sprite::create(splashPictureName_))) {
        const engine::Size2 size = splashPicture_->getContentSize();
        if (size.width > 0.f && size.height > 0.f) splashPicture_->setScale(W / size.width, H / size.height);
        splashPicture_->setAnchorPoint({0.5f, 0.5f});
        splashPicture_->setPosition(W / 2.f, H / 2.f);
        // Starts fully transparent above the logo; the FadeTo in runPictureSequence brings it up
        // to 255.
        splashPicture_->setOpacity(0);
        addChild(splashPicture_, 2);
    }
    // The nodes hold what they show.
    ownPictures_.clear();
}

VORLA_Splash::~VORLA_Splash()
{
    // The splash picture is shown once per run: no reason to keep it in memory.
    if (splashPicture_ && splashPicture_->getTexture() && engine::Director::hasInstance()) {
        if (auto* cache = engine::Director::getInstance()->getTextureCache()) cache->removeTexture(splashPicture_->getTexture());
    }
}

void VORLA_Splash::onEnter()
{
    Layer::onEnter();
    Trace& trace = Trace::getInstance();
    if (trace.isOpen()) trace.write("page", {{"name", "VORLA_Splash"}});
}

void VORLA_Splash::runSplash()
{
    addLogoAndPicture(true);
    auto* audio = VORLA_AudioEngine::sharedInstance();
    audio->playBackgroundMusic(kLogoTrack, false);
    audio->setBackgroundMusicVolume(kMusicVolume);
    if (!logo_ || !logo_->setAnimation(0, kLogoAnimation, false)) {
        // Without a logo to wait for, the splash must still hand over to the game.
        runPictureSequence();
        return;
    }
    logo_->setVisible(true);
    // Track 0 is the one the animation was just set on, and it does not loop, so its end starts
    // the pictures.
    logo_->setTrackCompleteCallback(0, [this] { runPictureSequence(); });
}

void VORLA_Splash::runPictureSequence()
{
    // Guards against a second start, which would run the handover to the menu twice.
    if (pictureSequenceStarted_) return;
    pictureSequenceStarted_ = true;
    // With no splash picture the layer runs the actions itself, so the music and the handover keep
    // their timing.
    engine::Node* target = splashPicture_ ? static_cast<engine::Node*>(splashPicture_) : this;
    // The theme starts after 1.0 s, just as the fade begins, and startGame follows at 1.0 + 0.3 +
    // 4.5 = 5.8 s.
    target->runAction(engine::Sequence::create(
        engine::DelayTime::create(kPictureDelaySeconds), engine::CallFunc::create([this] { startBackgroundMusic(); }),
        engine::FadeTo::create(kPictureFadeSeconds, 255), engine::DelayTime::create(kPictureHoldSeconds),
        engine::CallFunc::create([this] { startGame(); })));
}

void VORLA_Splash::startBackgroundMusic()
{
    auto* audio = VORLA_AudioEngine::sharedInstance();
    // A setting that was never stored reads as false, so music plays by default.
    if (engine::UserDefault::getInstance().getBoolForKey(settingkeys::kMusicDisabled, false)) {
        audio->stopBackgroundMusic();
        return;
    }
    audio->playBackgroundMusic(kMainTheme, true);
    audio->setBackgroundMusicVolume(kMusicVolume);
}

void VORLA_Splash::startGame()
{
    const int mainScene = GameManager::getMainScene();
    // Completes the menu's picture loading before its scene is built, holding the frame if some
    // are still pending.
    menuPictures_.finish();
    engine::Scene* menu = GameManager::getScene(static_cast<SceneTypes>(mainScene), false);
    if (!menu) menu = unavailablePageScene(mainScene, SceneCatalogue::pageClassName(mainScene), false);
    VORLA_PageLayer::givePicturesToPage(menu, menuPictures_);
    if (!menu) return;
    engine::Scene* next = menu;
    // Level 22 switches directly and 23 fades; if the transition cannot be created, next is still
    // the plain menu.
    if (VORLA_Bridge::sharedBridge()->getApiLevel() > kLastApiLevelWithoutFade) {
        if (auto* fade = engine::TransitionFade::create(kMenuFadeSeconds, menu, engine::Color3{255, 255, 255})) next = fade;
    }
    engine::Director::getInstance()->replaceScene(next);
}

}  // namespace dunedig
