#include "framework/touch/VORLA_TouchObjectShadow.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/SpriteFrameCache.h"

namespace dunedig {

using namespace engine;

VORLA_TouchObjectShadow* VORLA_TouchObjectShadow::create(const char* file)
{
    auto* object = new VORLA_TouchObjectShadow();
    if (!object->initWithFile(file)) {
        object->release();
        return nullptr;
    }
    object->setScale(1.f);
    object->autorelease();
    return object;
}

VORLA_TouchObjectShadow* VORLA_TouchObjectShadow::createWithSpriteFrameName(const char* name)
{
    SpriteFrame* frame = name ? SpriteFrameCache::getInstance().getSpriteFrameByName(name) : nullptr;
    auto* object = new VORLA_TouchObjectShadow();
    if (!frame || !object->Sprite::init(frame)) {
        object->release();
        return nullptr;
    }
    object->setfilename(name);
    object->setScale(1.f);
    object->autorelease();
    return object;
}

Sprite* VORLA_TouchObjectShadow::makeShadowSprite() const
{
    const std::string& name = getfilename();
    if (!name.empty()) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            return Sprite::createWithSpriteFrame(frame);
        }
        if (Sprite* sprite = Sprite::create(name)) return sprite;
    }
    return getSpriteFrame() ? Sprite::createWithSpriteFrame(getSpriteFrame()) : nullptr;
}

void VORLA_TouchObjectShadow::showShadow()
{
    shadowShown_ = true;
    if (!shadow_) {
        Sprite* shadow = makeShadowSprite();
        if (!shadow) return;
        float h = getContentSize().height;
        shadowOffset_ = Point2{0.02f * h, -0.02f * h};
        shadow->setAnchorPoint({0.f, 0.f});
        shadow->setPosition(shadowOffset_);
        shadow->setOpacity(0);
        setShadow(shadow);
        shadow->runAction(TintTo::create(kFadeSeconds, Color3{20, 20, 20}));
        Action* fade = FadeTo::create(kFadeSeconds, kShownOpacity);
        fade->setTag(kFadeActionTag);
        shadow->runAction(fade);
        return;
    }
    fadeShadowTo(kShownOpacity);
}

void VORLA_TouchObjectShadow::hideShadow()
{
    if (!shadowShown_) return;
    shadowShown_ = false;
    if (shadow_) fadeShadowTo(kHiddenOpacity);
}

void VORLA_TouchObjectShadow::fadeShadowTo(uint8_t opacity)
{
    shadow_->stopActionByTag(kFadeActionTag);
    Action* fade = EaseInOut::create(FadeTo::create(kFadeSeconds, opacity), 2.f);
    fade->setTag(kFadeActionTag);
    shadow_->runAction(fade);
}

void VORLA_TouchObjectShadow::setShadow(Sprite* shadow)
{
    if (shadow == shadow_.get()) return;
    if (shadow_ && shadow_->getParent() == this) removeChild(shadow_.get(), true);
    shadow_ = shadow;
    if (shadow_ && !shadow_->getParent()) addChild(shadow_.get(), -1);
}

}  // namespace dunedig
