#include "pages/menu/GameSelectorPageLayer.h"

#include <sys/time.h>

#include <string>

#include "engine/actions/AnimateAction.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/ScreenRatio.h"
#include "framework/localization/LocalizedSuffix.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "framework/services/Analytics.h"
#include "framework/services/Promotion.h"
#include "framework/services/TraceLayout.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_KidsControlButton2.h"
#include "game/SceneCatalogue.h"

namespace dunedig {

using namespace engine;

namespace {
constexpr float kPieceTwoAngle = 30.f;
constexpr float kPieceThreeAngle = -20.f;
constexpr float kPieceLightFade = 0.1f;
constexpr float kPieceRotateDelay = 0.1f;
constexpr float kPieceRotateSeconds = 0.5f;
// How long the camel waits between its sounds when its frames are missing.
constexpr float kCamelLoopWithoutFrames = 1.5f;

Sprite* sprite(const std::string& file) { return Sprite::create(file); }

/// A copy of the cached animation `name` at `frameSeconds` a frame; null when it is missing.
Animation* cachedAnimation(const char* name, float frameSeconds)
{
    Animation* cached = AnimationCache::getInstance().getAnimation(name);
    if (!cached) return nullptr;
    Animation* copy = cached->clone();
    copy->setDelayPerUnit(frameSeconds);
    return copy;
}
}  // namespace

GameSelectorPageLayer* GameSelectorPageLayer::create()
{
    auto* page = new GameSelectorPageLayer();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

Scene* GameSelectorPageLayer::scene()
{
    GameSelectorPageLayer* page = create();
    if (!page) return nullptr;
    Scene* scene = Scene::create();
    page->setEnablePageLayerAnimationOnEnter(true);
    scene->addChild(page);
    return scene;
}

GameSelectorPageLayer::~GameSelectorPageLayer()
{
    AnimationCache& cache = AnimationCache::getInstance();
    cache.removeAnimation(kChewAnimation);
    cache.removeAnimation(kSurpriseAnimation);
}

bool GameSelectorPageLayer::init()
{
    if (!VORLA_PageLayer::init()) return false;
    const Size2 screen = getScreenSize();
    const float W = screen.width;
    const float H = screen.height;
    const std::string suffix = screenRatioSuffix(screen);

    AnimationCache& cache = AnimationCache::getInstance();
    cache.addAnimationsWithFile(kChewAnimationFile);
    cache.addAnimationsWithFile(kSurpriseAnimationFile);
    chewAnimation_ = cachedAnimation(kChewAnimation, kChewFrameSeconds);
    surpriseAnimation_ = cachedAnimation(kSurpriseAnimation, kSurpriseFrameSeconds);

    background_ = sprite("main_back" + suffix + ".jpg");
    if (!background_) return false;
    const Size2 backSize = background_->getContentSize();
    if (backSize.width <= 0.f || backSize.height <= 0.f) return false;
    background_->setScale(W / backSize.width, H / backSize.height);
    background_->setPosition(W / 2.f, H / 2.f);
    addChild(background_, 0);
    const float s = background_->getScaleY();

    wings_ = sprite("main_quinta" + suffix + ".png");
    if (!wings_) return false;
    wings_->setScale(background_->getScaleX(), background_->getScaleY());
    wings_->setAnchorPoint({0.f, 0.f});
    wings_->setPosition(0.f, 0.f);
    addChild(wings_, 2);

    logo_ = sprite(addLocalizedSuffix("logo", "png"));
    if (!logo_ || logo_->getContentSize().height <= 0.f) return false;
    logo_->setAnchorPoint({0.5f, 1.f});
    logo_->setScale(H / logo_->getContentSize().height * 0.23f);
    logo_->setPosition(W * 0.5f, H * 0.97f);
    addChild(logo_, 0);

    obelisk_ = VORLA_Button::create("main_obelisco4.png");
    if (!obelisk_) return false;
    obelisk_->setScale(s);
    obelisk_->setAnchorPoint({0.5f, 0.5f});
    obelisk_->setPosition(W / 2.f, H * 0.41f);
    obelisk_->setSelectorRelease(this, DUNEDIG_SELECTOR(GameSelectorPageLayer::puzzlesButtonClick));
    addChild(obelisk_, 1);
    Sprite* light = sprite("main_obelisco_luceplay.png");
    if (!light) return false;
    light->setAnchorPoint({0.f, 0.f});
    light->setPosition(0.f, 0.f);
    obelisk_->addChild(light);

    parentsButton_ = VORLA_KidsControlButton2::create("main_info.png");
    if (!parentsButton_) return false;
    parentsButton_->setAnchorPoint({0.f, 1.f});
    parentsButton_->setPosition(0.f, H);
    parentsButton_->setSelectorKids(this, DUNEDIG_SELECTOR(GameSelectorPageLayer::infoButtonClick));
    // Above the stage wings, whose curtain pelmet would hide most of it.
    addChild(parentsButton_, kParentsButtonZOrder);

    auto likeObelisk = [&](Sprite* node) {
        node->setScale(obelisk_->getScaleX(), obelisk_->getScaleY());
        node->setPosition(obelisk_->getPosition());
        addChild(node, 0);
    };
    for (int n = 1; n <= 3; ++n) {
        pieces_[n - 1] = sprite("main_obelisco" + std::to_string(n) + ".png");
        if (!pieces_[n - 1]) return false;
        likeObelisk(pieces_[n - 1]);
    }
    for (int n = 2; n <= 3; ++n) {
        pieceLights_[n - 2] = sprite("main_obelisco_luce_ob" + std::to_string(n) + ".png");
        if (!pieceLights_[n - 2]) return false;
        likeObelisk(pieceLights_[n - 2]);
        pieceLights_[n - 2]->setOpacity(0);
    }

    archaeologist_ = sprite("main_archeologo.png");
    eyesClosed_ = sprite("main_archeologo_occhi_chiusi.png");
    if (!archaeologist_ || !eyesClosed_) return false;
    const Size2 pieceThree = pieces_[2]->getBoundingBox().size;
    archaeologist_->setScale(obelisk_->getScaleX(), obelisk_->getScaleY());
    archaeologist_->setPosition(obelisk_->getPositionX() + pieceThree.width * -0.68f,
                                obelisk_->getPositionY() + pieceThree.height * 0.085f);
    addChild(archaeologist_, 1);
    eyesClosed_->setScale(archaeologist_->getScaleX(), archaeologist_->getScaleY());
    eyesClosed_->setPosition(archaeologist_->getPosition());
    eyesClosed_->setVisible(false);
    addChild(eyesClosed_, 1);
    runActionProfessor();
    blinkCounter_ = 0;

    camel_ = VORLA_TouchObject::create("main_cammello.png");
    if (!camel_) return false;
    camel_->setScale(s);
    camel_->setAnchorPoint({1.f, 0.5f});
    camel_->setPosition(W + camel_->getBoundingBox().size.width * 0.2f, H * 0.56f);
    camel_->setSelectorRelease(this, DUNEDIG_SELECTOR(GameSelectorPageLayer::cammelloClick));
    addChild(camel_, 1);
    animationCammelloWait();

    // The house-advert button of the promotion layer: this build shows no adverts.
    if (Promotion::houseAdvertAllowed()) Promotion::refreshBanner();

    Analytics::logScreen("Main Page");
    return true;
}

void GameSelectorPageLayer::onEnter()
{
    VORLA_PageLayer::onEnter();
    Promotion::showPopUp();
}

Sprite* GameSelectorPageLayer::getObeliskPiece(int n) const { return n >= 1 && n <= 3 ? pieces_[n - 1] : nullptr; }

Sprite* GameSelectorPageLayer::getPieceLight(int n) const { return n >= 2 && n <= 3 ? pieceLights_[n - 2] : nullptr; }

// --- obelisk ----------------------------------------------------------------------------

void GameSelectorPageLayer::puzzlesButtonClick(Ref*)
{
    if (getChildByTag(kInfoLayerTag)) return;
    obelisk_->setEnabled(false);
    for (Sprite* light : pieceLights_) light->runAction(FadeTo::create(kPieceLightFade, 255));
    auto rotate = [](Sprite* node, float angle) {
        node->runAction(Sequence::create(DelayTime::create(kPieceRotateDelay),
                                         EaseBounceOut::create(RotateTo::create(kPieceRotateSeconds, angle))));
    };
    rotate(pieces_[1], kPieceTwoAngle);
    rotate(pieceLights_[0], kPieceTwoAngle);
    rotate(pieces_[2], kPieceThreeAngle);
    rotate(pieceLights_[1], kPieceThreeAngle);
    VORLA_AudioEngine::sharedInstance()->playEffect(kObeliskSound);
    runAction(Sequence::create(DelayTime::create(kObeliskToMapSeconds), CallFunc::create([this] { runMapScene(); })));
}

void GameSelectorPageLayer::runMapScene() { runScene(SCENE_MAP, true, TRANSITION_CURTAINS); }

void GameSelectorPageLayer::describeForTrace(nlohmann::json& fields) const
{
    auto box = [](const engine::Node* node) { return node ? traceRect(*node) : nlohmann::json(nullptr); };
    nlohmann::json quitBox = nullptr;
    if (VORLA_MessageBox* exit = getExitBox()) quitBox = {{"yes", box(exit->getYesButton())}, {"no", box(exit->getNoButton())}};
    fields["layout"] = {{"obelisk", box(obelisk_)},
                        {"camel", box(camel_)},
                        {"parents", box(parentsButton_)},
                        {"quitBox", std::move(quitBox)}};
}

// --- archaeologist ------------------------------------------------------------------------

void GameSelectorPageLayer::runActionProfessor()
{
    timeval now{};
    Clock::instance().timeOfDay(&now);
    Random::srand(static_cast<unsigned>(static_cast<long long>(now.tv_sec) * static_cast<long long>(now.tv_usec)));
    ++blinkCounter_;
    const float wait = static_cast<float>(Random::rand() % 5 + 3);
    eyesClosed_->runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([this] { openCloseEyes(); }),
                                            CallFunc::create([this] { runActionProfessor(); })));
}

void GameSelectorPageLayer::openCloseEyes()
{
    eyesClosed_->setVisible(!eyesClosed_->isVisible());
    archaeologist_->setVisible(!archaeologist_->isVisible());
    // Eyes just closed open again shortly; the blink that ends at count 3 closes them once more.
    if (eyesClosed_->isVisible() || blinkCounter_ == 3) {
        eyesClosed_->runAction(
            Sequence::create(DelayTime::create(kBlinkSeconds), CallFunc::create([this] { openCloseEyes(); })));
        if (blinkCounter_ == 3) blinkCounter_ = -1;
    }
}

// --- camel ----------------------------------------------------------------------------------

void GameSelectorPageLayer::playOnCamel(Animation* animation)
{
    Animate* play = animation ? Animate::create(animation) : nullptr;
    // Without its frames the camel keeps a rhythm rather than looping every frame.
    FiniteTimeAction* body = play ? static_cast<FiniteTimeAction*>(play) : DelayTime::create(kCamelLoopWithoutFrames);
    camel_->runAction(Sequence::create(body, CallFunc::create([this] { animationCammelloWait(); })));
}

void GameSelectorPageLayer::animationCammelloWait()
{
    camelBusy_ = false;
    VORLA_AudioEngine::sharedInstance()->playEffect(kChewSound);
    playOnCamel(chewAnimation_.get());
}

void GameSelectorPageLayer::cammelloClick(Ref*)
{
    if (camelBusy_) return;
    camelBusy_ = true;
    camel_->stopAllActions();
    animationCammelloClick();
}

void GameSelectorPageLayer::animationCammelloClick()
{
    camelBusy_ = true;
    VORLA_AudioEngine::sharedInstance()->playEffect(kCamelSound);
    camel_->stopAllActions();
    playOnCamel(surpriseAnimation_.get());
}

// --- back key and quitting --------------------------------------------------------------------

void GameSelectorPageLayer::onKeyReleased(KeyCode key, Event*)
{
    // Once the obelisk has opened the page is on its way to the map: no quit box under the curtains.
    const bool leaving = isLeaving() || (obelisk_ && !obelisk_->getEnabled());
    if (key == KeyCode::KEY_BACK && !leaving) showExitBox();
}

VORLA_MessageBox* GameSelectorPageLayer::getExitBox() const
{
    return exitBox_ && exitBox_->getParent() == this ? exitBox_.get() : nullptr;
}

void GameSelectorPageLayer::showExitBox()
{
    if (getExitBox()) return;
    VORLA_MessageBox* box = VORLA_MessageBox::create(VORLA_LocalizedString("exit", "Really sure to quit?"),
                                                     "popupmessage.png", 40.f, "btnok.png", "btncancel.png");
    if (!box) return;
    box->setYesButtonPressedSelector(this, DUNEDIG_SELECTOR(GameSelectorPageLayer::messageBox_exit_result));
    box->setManageKeyBack(true);
    exitBox_ = box;
    addChild(box, kExitBoxZOrder);
}

void GameSelectorPageLayer::messageBox_exit_result(Ref*)
{
    if (Director::hasInstance()) Director::getInstance()->end();
}

// --- parents ------------------------------------------------------------------------------------

void GameSelectorPageLayer::infoButtonClick(Ref*)
{
    if (!getChildByTag(kInfoLayerTag)) showInfoLayer();
}

void GameSelectorPageLayer::showInfoLayer() { SceneCatalogue::openInfoLayer(*this); }

}  // namespace dunedig
