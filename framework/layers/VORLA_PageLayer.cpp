#include "framework/layers/VORLA_PageLayer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/actions/Actions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/UnusedPictures.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/PageCatalogue.h"
#include "framework/layers/PageTransition.h"
#include "framework/layers/PageUnavailableLayer.h"
#include "framework/layers/ScreenRatio.h"
#include "framework/services/Promotion.h"
#include "framework/services/Trace.h"

namespace dunedig {

namespace {

constexpr const char* kEnterBackground = "NOTIFY_EnterBackground";
constexpr const char* kEnterForeground = "NOTIFY_EnterForeground";
constexpr float kCurtainEaseRate = 2.f;
constexpr const char* kWaitForPicturesKey = "waitForNextPagePictures";
constexpr const char* kTrimPicturesKey = "dropPicturesOfThePreviousPage";
// Closed curtains wait at most this long for the next page's pictures before the frame
// waits for them instead.
constexpr int kMostFramesWaitedForPictures = 120;

engine::ActionInterval* curtainMove(float seconds, engine::Point2 to)
{
    return engine::EaseInOut::create(engine::MoveTo::create(seconds, to), kCurtainEaseRate);
}

// The next page, or a page that says it could not be opened: a page change never
// ends behind closed curtains with nothing to show.
engine::Scene* nextPageScene(int sceneType, bool curtainsOnEnter)
{
    if (engine::Scene* scene = catalogueScene(sceneType, curtainsOnEnter)) return scene;
    return unavailablePageScene(sceneType, "scene " + std::to_string(sceneType), curtainsOnEnter);
}

}  // namespace

VORLA_PageLayer::VORLA_PageLayer() = default;

VORLA_PageLayer::~VORLA_PageLayer() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

bool VORLA_PageLayer::init()
{
    if (!VORLA_Layer::init()) return false;
    enablePageLayerAnimationOnEnter_ = true;
    setKeyBackButtonEnabled(false);
    auto& notifications = engine::NotificationCenter::getInstance();
    notifications.addObserver(this, kEnterBackground, [this](void*) { onEnterBackground(this); });
    notifications.addObserver(this, kEnterForeground, [this](void*) { onEnterForeground(this); });
    Promotion::refreshBanner();
    return true;
}

std::string VORLA_PageLayer::getPageClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

nlohmann::json VORLA_PageLayer::describe() const
{
    nlohmann::json fields = {{"name", getPageClassName()}};
    describeForTrace(fields);
    return fields;
}

void VORLA_PageLayer::setApplicationInputEnabled(bool enabled)
{
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled);
}

bool VORLA_PageLayer::isApplicationInputEnabled()
{
    return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
}

void VORLA_PageLayer::inputOn()
{
    setApplicationInputEnabled(true);
    setKeyBackButtonEnabled(true);
}

// --- entering ---------------------------------------------------------------------

void VORLA_PageLayer::onEnter()
{
    VORLA_Layer::onEnter();
    setApplicationInputEnabled(false);
    // Once the page this one replaced is gone (after this frame's pool drain), the pictures
    // that only it showed go too, sheets and their animations included, and the heap they
    // freed goes back to the system rather than waiting at the allocator.
    scheduleOnce(
        [](float) {
            if (auto* textures = engine::Director::getInstance()->getTextureCache()) engine::removeUnusedPictures(*textures);
            engine::returnFreedMemory();
        },
        0.f, kTrimPicturesKey);

    Trace& trace = Trace::getInstance();
    if (trace.isOpen()) trace.write("page", describe());

    if (!enablePageLayerAnimationOnEnter_) return;
    if (!configTransitionScaleAndPosition()) {
        // Nothing to open: the page is shown as it is.
        endAnimationOnEnter();
        return;
    }
    addChild(leftCurtain_.get(), kLeftCurtainZOrder);
    leftCurtain_->setPosition(curtains_.leftClosed);
    leftCurtain_->runAction(engine::Sequence::create(curtainMove(kLeftCurtainOpenSeconds, leftCurtainOpeningTarget_),
                                                     engine::CallFunc::create([this] { endAnimationOnEnter(); })));
    addChild(rightCurtain_.get(), kRightCurtainZOrder);
    rightCurtain_->setPosition(curtains_.rightClosed);
    rightCurtain_->runAction(curtainMove(kRightCurtainOpenSeconds, rightCurtainOpeningTarget_));
}

void VORLA_PageLayer::onEnterTransitionDidFinish()
{
    VORLA_Layer::onEnterTransitionDidFinish();
    if (!manuallyManageKeyBackAndDispatcher_ && !enablePageLayerAnimationOnEnter_) inputOn();
}

void VORLA_PageLayer::endAnimationOnEnter()
{
    if (!manuallyManageKeyBackAndDispatcher_) inputOn();
    removeCurtains();
}

void VORLA_PageLayer::removeCurtains()
{
    for (engine::Sprite* half : {leftCurtain_.get(), rightCurtain_.get()}) {
        if (half && half->getParent() == this) removeChild(half, true);
    }
}

// --- curtains ---------------------------------------------------------------------

std::string VORLA_PageLayer::curtainPictureName() { return ratioFileName(kCurtainPicture, "jpg"); }

bool VORLA_PageLayer::configTransitionScaleAndPosition()
{
    const std::string picture = curtainPictureName();
    engine::Sprite* left = engine::Sprite::create(picture);
    engine::Sprite* right = engine::Sprite::create(picture);
    if (!left || !right) return false;
    // Every page change shows it: kept rather than dropped with each page's pictures.
    if (auto* textures = engine::Director::getInstance()->getTextureCache()) textures->pin(picture);
    curtains_ = computeCurtainLayout(getScreenSize(), left->getContentSize());
    curtainScaleX_ = curtains_.scaleX;
    curtainScaleY_ = curtains_.scaleY;
    leftCurtainOpeningTarget_ = curtains_.leftOpen;
    rightCurtainOpeningTarget_ = curtains_.rightOpen;

    left->setAnchorPoint({1.f, 0.f});
    right->setAnchorPoint({0.f, 0.f});
    right->setFlippedX(true);
    for (engine::Sprite* half : {left, right}) half->setScale(curtainScaleX_, curtainScaleY_);
    removeCurtains();
    leftCurtain_ = left;
    rightCurtain_ = right;
    return true;
}

// --- leaving ----------------------------------------------------------------------

void VORLA_PageLayer::onBtnBackClick(engine::Ref* sender) { runScene(catalogueMainScene(), true, TRANSITION_CURTAINS); }

void VORLA_PageLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    if (key == engine::KeyCode::KEY_BACK) onBtnBackClick(this);
}

void VORLA_PageLayer::runScene(int scene, bool curtainsOnNextPage, TransitionTypes type)
{
    if (leaving_) return;
    leaving_ = true;
    sceneToRun_ = scene;
    setKeyBackButtonEnabled(false);
    setApplicationInputEnabled(false);
    enablePageLayerAnimationOnEnter_ = curtainsOnNextPage;

    if (type != TRANSITION_CURTAINS) {
        engine::Director::getInstance()->replaceScene(makePageTransition(type, nextPageScene(scene, false)));
        return;
    }
    // Curtains still opening on this page give way to the closing ones.
    if (leftCurtain_) leftCurtain_->stopAllActions();
    if (rightCurtain_) rightCurtain_->stopAllActions();
    if (!configTransitionScaleAndPosition()) {
        endAnimationOnExit();
        return;
    }
    nextPictures_.load(cataloguePictures(scene));
    VORLA_AudioEngine::sharedInstance()->playEffect(kCurtainSound);
    using engine::MoveTo;
    addChild(leftCurtain_.get(), kLeftCurtainZOrder);
    leftCurtain_->setPosition(curtains_.leftOpen);
    leftCurtain_->runAction(engine::Sequence::create(MoveTo::create(kCurtainHoldSeconds, curtains_.leftOpen),
                                                     curtainMove(kCurtainCloseSeconds, curtains_.leftClosed),
                                                     engine::CallFunc::create([this] { endAnimationOnExit(); })));
    addChild(rightCurtain_.get(), kRightCurtainZOrder);
    rightCurtain_->setPosition(curtains_.rightOpen);
    rightCurtain_->runAction(engine::Sequence::create(MoveTo::create(kCurtainHoldSeconds, curtains_.rightOpen),
                                                      curtainMove(kCurtainCloseSeconds, curtains_.rightClosed)));
}

void VORLA_PageLayer::endAnimationOnExit()
{
    if (nextPictures_.isLoaded()) {
        replaceWithNextPage();
        return;
    }
    framesWaitedForPictures_ = 0;
    schedule(
        [this](float) {
            if (!nextPictures_.isLoaded() && ++framesWaitedForPictures_ < kMostFramesWaitedForPictures) return;
            unschedule(kWaitForPicturesKey);
            replaceWithNextPage();
        },
        0.f, kWaitForPicturesKey);
}

void VORLA_PageLayer::replaceWithNextPage()
{
    nextPictures_.finish();
    engine::Scene* next = nextPageScene(sceneToRun_, enablePageLayerAnimationOnEnter_);
    givePicturesToPage(next, nextPictures_);
    engine::Director::getInstance()->replaceScene(next);
}

void VORLA_PageLayer::givePicturesToPage(engine::Scene* scene, PagePictures& pictures)
{
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* page = dynamic_cast<VORLA_PageLayer*>(child)) {
            page->pictures_.adopt(pictures);
            return;
        }
    }
    pictures.clear();
}

}  // namespace dunedig
