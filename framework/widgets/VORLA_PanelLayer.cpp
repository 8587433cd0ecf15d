#include "framework/widgets/VORLA_PanelLayer.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/settings/SettingKeys.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace dunedig {

using namespace engine;

namespace {
constexpr int kSlideActionTag = 8418;
constexpr int kVeilActionTag = 8419;
constexpr float kVeilSeconds = 0.25f;

bool musicDisabled() { return UserDefault::getInstance().getBoolForKey(settingkeys::kMusicDisabled, false); }
bool effectsDisabled() { return UserDefault::getInstance().getBoolForKey(settingkeys::kSfxDisabled, false); }

template <class Visit>
void forEachTouchObjectIn(Node* node, const Visit& visit)
{
    if (auto* object = dynamic_cast<VORLA_TouchObject*>(node)) visit(object);
    for (Node* child : node->getChildren()) forEachTouchObjectIn(child, visit);
}
}  // namespace

bool VORLA_PanelLayer::init()
{
    if (!VORLA_Layer::init()) return false;
    ModalStage::prepare(*this);
    const Size2 screen = getScreenSize();
    const Point2 middle = getscreenMiddle();
    setContentSize(screen);
    turnDownVolume_ = false;
    enablePanelAnimationOnEnter_ = true;
    // A panel without its veil still works; the picture is decoration.
    if (Sprite* veil = Sprite::create(kVeilImage)) {
        const Size2& own = veil->getContentSize();
        if (own.width > 0.f && own.height > 0.f) veil->setScale(screen.width / own.width, screen.height / own.height);
        veil->setPosition(middle);
        veil->setOpacity(0);
        addChild(veil, -1);
        veil_ = veil;
    }
    positionPanelIn_ = middle;
    positionPanelOut_ = {middle.x, -screen.height};
    return true;
}

void VORLA_PanelLayer::setClosePanelSelector(Ref* target, SelectorCallback callback)
{
    closeSelector_ = Selector(target, callback);
}

bool VORLA_PanelLayer::isMoving() const
{
    return (panel_ && panel_->getActionByTag(kSlideActionTag)) || (veil_ && veil_->getActionByTag(kVeilActionTag));
}

// --- animations -----------------------------------------------------------------------------

void VORLA_PanelLayer::runAnimationOnEnter()
{
    VORLA_AudioEngine::sharedInstance()->playEffect(kSlideSound);
    if (enableBckGray_ && veil_) {
        if (Action* fade = EaseSineInOut::create(FadeTo::create(kVeilSeconds, 255))) {
            fade->setTag(kVeilActionTag);
            veil_->runAction(fade);
        }
    }
    if (panel_) {
        panel_->stopAllActionsByTag(kSlideActionTag);
        if (Action* slide = EaseElasticOut::create(MoveTo::create(1.0f, positionPanelIn_), elasticForceIn_)) {
            slide->setTag(kSlideActionTag);
            panel_->runAction(slide);
        }
    }
}

void VORLA_PanelLayer::runCloseAnimationAndRemove()
{
    if (closing_) return;
    closing_ = true;
    RefPtr<VORLA_PanelLayer> keepAlive(this);
    // Nothing on a leaving panel reacts any more: scene-graph listeners are paused with
    // their nodes, the fixed ones (the layer's and its touch objects') switched off.
    if (Director::hasInstance()) Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
    if (auto* listener = getTouchListener()) listener->setEnabled(false);
    forEachTouchObjectIn(this, [](VORLA_TouchObject* object) { object->setEnabled(false); });

    VORLA_AudioEngine::sharedInstance()->playEffect(kSlideSound);
    if (enableBckGray_ && veil_) {
        veil_->stopAllActionsByTag(kVeilActionTag);
        if (Action* fade = FadeTo::create(kVeilSeconds, 0)) {
            fade->setTag(kVeilActionTag);
            veil_->runAction(fade);
        }
    }
    auto remove = CallFunc::create([this] { removeFromParent(); });
    if (panel_) {
        panel_->stopAllActionsByTag(kSlideActionTag);
        Action* slide =
            Sequence::create(EaseElasticIn::create(MoveTo::create(0.3f, positionPanelOut_), 10.f), remove);
        if (slide) {
            slide->setTag(kSlideActionTag);
            panel_->runAction(slide);
        }
    } else {
        Action* wait = Sequence::create(DelayTime::create(0.3f), remove);
        if (wait) {
            wait->setTag(kSlideActionTag);
            runAction(wait);
        }
    }
}

void VORLA_PanelLayer::onBtnCloseClick(Ref*) { runCloseAnimationAndRemove(); }

// --- stage ------------------------------------------------------------------------------------

void VORLA_PanelLayer::onEnter()
{
    modal_.enter(*this);
    VORLA_Layer::onEnter();
    if (panel_) panel_->setPosition(positionPanelOut_);
    if (enablePanelAnimationOnEnter_) runAnimationOnEnter();
    volumeLowered_ = turnDownVolume_;
    if (turnDownVolume_) {
        auto* audio = VORLA_AudioEngine::sharedInstance();
        if (!musicDisabled()) audio->setBackgroundMusicVolume(kLoweredVolume);
        if (!effectsDisabled()) audio->setEffectsVolume(kLoweredVolume);
    }
    backPressSeen_ = false;
    modal_.takeKeyBackAndSilencePage(*this);
}

void VORLA_PanelLayer::onExit()
{
    RefPtr<VORLA_PanelLayer> keepAlive(this);
    modal_.exit(*this);
    if (volumeLowered_) {
        volumeLowered_ = false;
        auto* audio = VORLA_AudioEngine::sharedInstance();
        if (!musicDisabled()) audio->setBackgroundMusicVolume(kMusicVolume);
        if (!effectsDisabled()) audio->setEffectsVolume(kEffectsVolume);
    }
    closeSelector_(this);
    modal_.returnKeyBack(*this, enabledManageKeyBackOnExit_);
    VORLA_Layer::onExit();
}

// --- back key -----------------------------------------------------------------------------------

void VORLA_PanelLayer::onKeyPressed(KeyCode key, Event* event)
{
    if (key != KeyCode::KEY_BACK) return;
    backPressSeen_ = true;
    // Modal: the page beneath must not act on the same stroke.
    if (event) event->stopPropagation();
}

void VORLA_PanelLayer::onKeyReleased(KeyCode key, Event* event)
{
    if (key != KeyCode::KEY_BACK) return;
    if (event) event->stopPropagation();
    // The release of the press that opened the panel is not a stroke of its own.
    bool wholeStroke = backPressSeen_;
    backPressSeen_ = false;
    if (wholeStroke) onKeyBack();
}

void VORLA_PanelLayer::onKeyBack()
{
    if (!closing_) runCloseAnimationAndRemove();
}

}  // namespace dunedig
