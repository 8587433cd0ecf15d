#include "framework/widgets/VORLA_Button.h"

#include <algorithm>

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/text/VORLA_LabelTTF.h"

namespace dunedig {

using namespace engine;

namespace {

constexpr float kSmallPressFactor = 0.95f;
constexpr float kBigPressFactor = 0.985f;
constexpr float kElasticPeriod = 0.3f;
constexpr int kTintDelta = 100;

uint8_t darker(uint8_t channel) { return static_cast<uint8_t>(std::max(0, int(channel) - kTintDelta)); }

}  // namespace

VORLA_Button* VORLA_Button::create(const char* file) { return create(file, nullptr, nullptr); }

VORLA_Button* VORLA_Button::create(const char* file, const char* overlayFile, const char* tapSound)
{
    auto* button = new VORLA_Button();
    if (!button->initWithFile(file, overlayFile, tapSound)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

VORLA_Button* VORLA_Button::createWithSpriteFrameName(const char* frame)
{
    return createWithSpriteFrameName(frame, nullptr, nullptr);
}

VORLA_Button* VORLA_Button::createWithSpriteFrameName(const char* frame, const char* overlayFrame,
                                                      const char* tapSound)
{
    auto* button = new VORLA_Button();
    if (!button->initWithSpritesFrameName(frame, overlayFrame, tapSound)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool VORLA_Button::initWithFile(const char* file, const char* overlayFile, const char* tapSound)
{
    if (!VORLA_TouchObject::initWithFile(file)) return false;
    soundTap_ = tapSound ? tapSound : "";
    if (overlayFile) addOverlay(Sprite::create(std::string(overlayFile)));
    return true;
}

bool VORLA_Button::initWithSpritesFrameName(const char* frame, const char* overlayFrame, const char* tapSound)
{
    if (!frame) return false;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    if (!VORLA_TouchObject::initWithSpriteFrame(cache.getSpriteFrameByName(frame))) return false;
    soundTap_ = tapSound ? tapSound : "";
    if (overlayFrame) addOverlay(Sprite::createWithSpriteFrame(cache.getSpriteFrameByName(overlayFrame)));
    return true;
}

bool VORLA_Button::addOverlay(Sprite* overlay)
{
    // A missing overlay leaves the ordinary pressed look, not a broken button.
    if (!overlay) return false;
    overlay->setAnchorPoint({0.f, 0.f});
    overlay->setPosition(0.f, 0.f);
    overlay->setVisible(false);
    addChild(overlay);
    overlay_ = overlay;
    return true;
}

// --- looks ---------------------------------------------------------------------------

void VORLA_Button::animPressed()
{
    stopAllActionsByTag(kLookActionTag);
    percScale_ = kSmallPressFactor;
    const Size2& size = getContentSize();
    float extent = std::max(size.width, size.height) * std::max(restScaleX_, restScaleY_);
    float factor = kSmallPressFactor;
    if (extent > Director::getInstance()->getWinSize().width / 4.f) {
        factor = kBigPressFactor;
        percScale_ = kBigPressFactor;
    }
    Action* look = nullptr;
    switch (effect_) {
    case kPressEffectTint:
        // Towards a darker rest colour rather than by a delta: a release that cuts this
        // short then still ends exactly at the rest colour.
        look = TintTo::create(0.05f, {darker(restColor_.r), darker(restColor_.g), darker(restColor_.b)});
        break;
    case kPressEffectElasticScale:
        look = EaseElasticOut::create(ScaleTo::create(0.1f, restScaleX_ * factor, restScaleY_ * factor),
                                      kElasticPeriod);
        break;
    default:
        look = ScaleTo::create(0.05f, restScaleX_ * factor, restScaleY_ * factor);
        break;
    }
    if (!look) return;
    look->setTag(kLookActionTag);
    runAction(look);
}

void VORLA_Button::animReleased()
{
    stopAllActionsByTag(kLookActionTag);
    Action* look = nullptr;
    switch (effect_) {
    case kPressEffectTint: look = TintTo::create(0.05f, restColor_); break;
    case kPressEffectElasticScale:
        look = EaseElasticOut::create(ScaleTo::create(0.1f, restScaleX_, restScaleY_), kElasticPeriod);
        break;
    default: look = ScaleTo::create(0.1f, restScaleX_, restScaleY_); break;
    }
    if (!look) return;
    look->setTag(kLookActionTag);
    runAction(look);
}

void VORLA_Button::showPressedLook()
{
    if (overlay_) {
        overlay_->setVisible(true);
        setOpacity(0);
    } else {
        animPressed();
    }
}

void VORLA_Button::showReleasedLook()
{
    if (overlay_) {
        overlay_->setVisible(false);
        setOpacity(255);
    } else {
        animReleased();
    }
}

void VORLA_Button::playSound(const char* sound) const
{
    VORLA_AudioEngine::sharedInstance()->playEffect(sound);
}

// --- events ----------------------------------------------------------------------------

void VORLA_Button::eventPressedInternal(Touch*)
{
    if (getActionByTag(kLookActionTag)) return;
    if (!noSound_) playSound(soundTap_.empty() ? kSoundPress : soundTap_.c_str());
    showPressedLook();
}

void VORLA_Button::eventReleasedInternal(Touch*)
{
    // A button with its own tap sound is heard on the press only.
    if (!noSound_ && soundTap_.empty()) playSound(kSoundRelease);
    showReleasedLook();
}

void VORLA_Button::eventCancelledInternal(Touch*) { showReleasedLook(); }

bool VORLA_Button::isSilencedEnd(Touch* touch) const
{
    return touch && touch->getId() == getCurrTouchId() && !isPropagating();
}

void VORLA_Button::onTouchEnded(Touch* touch, Event* event)
{
    bool silenced = isSilencedEnd(touch);
    RefPtr<VORLA_Button> keepAlive(this);
    VORLA_TouchObject::onTouchEnded(touch, event);
    if (silenced) silencedTouchEnded();
}

void VORLA_Button::onTouchCancelled(Touch* touch, Event* event)
{
    bool silenced = isSilencedEnd(touch);
    RefPtr<VORLA_Button> keepAlive(this);
    VORLA_TouchObject::onTouchCancelled(touch, event);
    if (silenced) silencedTouchEnded();
}

void VORLA_Button::onEnter()
{
    restScaleX_ = getScaleX();
    restScaleY_ = getScaleY();
    restColor_ = getColor();
    VORLA_TouchObject::onEnter();
}

// --- text ------------------------------------------------------------------------------

bool VORLA_Button::setText(const std::string& text, const _csFont& font, float size)
{
    if (label_) {
        label_->removeFromParent();
        label_ = nullptr;
    }
    VORLA_LabelTTF* label = VORLA_LabelTTF::create(text, font, size, false);
    if (!label) return false;
    const Size2& box = getContentSize();
    label->setPosition(box.width / 2.f, box.height / 2.f + label->getOffset());
    label->setTextColor(labelColor_);
    addChild(label, 1);
    label_ = label;
    fontDimension_ = size;
    return true;
}

void VORLA_Button::setLabelColor(const Color3& color)
{
    labelColor_ = color;
    if (label_) label_->setTextColor(color);
}

}  // namespace dunedig
