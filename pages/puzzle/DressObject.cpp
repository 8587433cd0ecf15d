/*
 * Creates the sprites of a piece, keeps the link between its two sprites sound and runs the idle
 * animation. The animation is looked up by a name built from the picture's file name, then looped
 * under a fixed tag, by which loadAnimation finds a running one and unloadAnimation stops it.
 */
#include "pages/puzzle/DressObject.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace dunedig {

using namespace engine;

namespace {

constexpr const char* kAnimationFrames = "brovine_animazioni.plist";
constexpr const char* kAnimations = "animazioni.plist";
constexpr float kShortPause = 0.05f;

// The last four characters give way to "_anim", so "hat.png" looks for "hat_anim". On a miss both
// lists are loaded, frames before animations, and the lookup is repeated; it may still give null.
Animation* idleAnimation(const std::string& file)
{
    if (file.size() < 4) return nullptr;
    const std::string name = file.substr(0, file.size() - 4) + "_anim";
    AnimationCache& animations = AnimationCache::getInstance();
    if (Animation* found = animations.getAnimation(name)) return found;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kAnimationFrames);
    animations.addAnimationsWithFile(kAnimations);
    return animations.getAnimation(name);
}

}  // namespace

DressObject* DressObject::create(const char* file)
{
    auto* object = new DressObject();
    if (!object->initWithFile(file)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A piece reports every end of its touch, wherever the finger lifted.
DressObject::DressObject() { setDisableCheckTouchInside(true); }

DressObject::~DressObject()
{
    // The link is cleared only if it points back here; a partner since paired with another sprite
    // keeps its own.
    if (objectPart_ && objectPart_->objectPart_ == this) objectPart_->objectPart_ = nullptr;
}

void DressObject::onTouchCancelled(Touch* touch, Event* event)
{
    // A cancelled touch is reported as a release, as an ended one is.
    VORLA_TouchObject::onTouchEnded(touch, event);
}

Action* DressObject::loadAnimation()
{
    if (Action* running = getActionByTag(kIdleAnimationTag)) return running;
    Animation* shared = idleAnimation(getfilename());
    if (!shared) return nullptr;
    // The cached animation is shared, so the restore flag is set on a clone.
    RefPtr<Animation> animation(shared->clone());
    animation->setRestoreOriginalFrame(true);
    // Each call makes a new Animate, because one action object cannot fill several places in a
    // sequence.
    auto play = [&] { return Animate::create(animation.get()); };
    const float a = Random::uniform(3.f, 5.f);
    const float b = Random::uniform(3.f, 5.f);
    // Both orders hold three plays and the same three pauses. The pauses are drawn once per call,
    // so the cycle repeats unchanged while different sprites fall out of step.
    FiniteTimeAction* cycle = Random::arc4random() % 2 == 0
        ? static_cast<FiniteTimeAction*>(Sequence::create(play(), DelayTime::create(a), play(),
                                                          DelayTime::create(kShortPause), play(), DelayTime::create(b)))
        : Sequence::create(play(), DelayTime::create(b), play(), DelayTime::create(a), play(),
                           DelayTime::create(kShortPause));
    Action* idle = RepeatForever::create(static_cast<ActionInterval*>(cycle));
    if (!idle) return nullptr;
    idle->setTag(kIdleAnimationTag);
    return runAction(idle);
}

void DressObject::unloadAnimation() { stopActionByTag(kIdleAnimationTag); }

}  // namespace dunedig
