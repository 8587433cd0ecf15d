#include "framework/touch/VORLA_TouchObject.h"

#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureAlphaMask.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrame.h"

namespace dunedig {

using namespace engine;

namespace {

template <class Visit>
void forEachTouchObjectIn(Node* node, const Visit& visit)
{
    if (auto* object = dynamic_cast<VORLA_TouchObject*>(node)) visit(object);
    for (Node* child : node->getChildren()) forEachTouchObjectIn(child, visit);
}

bool isFinite(const Point2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// --- construction ---------------------------------------------------------------------

template <class Init>
static VORLA_TouchObject* createWith(const Init& init)
{
    auto* object = new VORLA_TouchObject();
    if (!init(object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

VORLA_TouchObject* VORLA_TouchObject::create(const char* file)
{
    return createWith([file](VORLA_TouchObject* o) { return o->initWithFile(file); });
}

VORLA_TouchObject* VORLA_TouchObject::createWithSpriteFrame(SpriteFrame* frame)
{
    return createWith([frame](VORLA_TouchObject* o) { return o->initWithSpriteFrame(frame); });
}

VORLA_TouchObject* VORLA_TouchObject::createWithTexture(Texture2D* texture)
{
    return createWith([texture](VORLA_TouchObject* o) { return o->initWithTexture(texture); });
}

VORLA_TouchObject* VORLA_TouchObject::create()
{
    return createWith([](VORLA_TouchObject* o) { return o->Sprite::init(); });
}

bool VORLA_TouchObject::initWithFile(const char* file)
{
    if (!file || !Sprite::init(std::string(file))) return false;
    filename_ = file;
    return true;
}

bool VORLA_TouchObject::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!Sprite::init(frame)) return false;
    fromSpriteFrame_ = true;
    return true;
}

bool VORLA_TouchObject::initWithTexture(Texture2D* texture) { return Sprite::init(texture); }

VORLA_TouchObject::VORLA_TouchObject()
{
    serialNumber_ = absoluteCounter;
    // Counting on past the largest number would overflow (undefined for a signed type):
    // the numbers start again at 0 instead of running through the negatives.
    absoluteCounter = serialNumber_ == std::numeric_limits<int64_t>::max() ? 0 : serialNumber_ + 1;
    ++staticCounter;

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touchListener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    touchListener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    touchListener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
}

VORLA_TouchObject::~VORLA_TouchObject()
{
    --staticCounter;
    NotificationCenter::getInstance().removeObserver(this, kDisablePropagateNotification);
    // The dispatcher may keep the listener a little longer (until its dispatch returns):
    // it must not call back into a dead object.
    touchListener_->onTouchBegan = nullptr;
    touchListener_->onTouchMoved = nullptr;
    touchListener_->onTouchEnded = nullptr;
    touchListener_->onTouchCancelled = nullptr;
    // A scene-graph registration goes with the node; a fixed one is ours to drop.
    if (touchListener_->isRegistered() && Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    }
}

// --- hit test -----------------------------------------------------------------------------

bool VORLA_TouchObject::hitsContentRect(const Point2& worldPoint) const
{
    Affine2 toWorld = getNodeToWorldTransform();
    float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    // A singular transform would map every point onto the origin, a hit anywhere on screen.
    if (det == 0.f || !std::isfinite(det) || !isFinite(worldPoint)) return false;
    Point2 local = toWorld.inverted().apply(worldPoint);
    const Size2& size = getContentSize();
    return local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height;
}

bool VORLA_TouchObject::containsTouchLocation(const Point2& worldPoint)
{
    isLastTouchOnAlphaChannel_ = false;
    if (!hitsContentRect(worldPoint)) return false;
    if (discardTouchOnAlphaChannel_) {
        const Point2 local = convertToNodeSpace(worldPoint);
        if (std::optional<bool> empty = drawsNothingByMask(local)) {
            isLastTouchOnAlphaChannel_ = *empty;
            return true;
        }
        std::optional<Pixel4> pixel = sampleOwnRendering(local);
        // Without a picture to look at (no renderer) the touch is not judged transparent.
        if (pixel) isLastTouchOnAlphaChannel_ = (pixel->r | pixel->g | pixel->b | pixel->a) == 0;
    }
    return true;
}

std::optional<bool> VORLA_TouchObject::drawsNothingByMask(const Point2& localPoint)
{
    // Only a plain object drawing its own picture and nothing else, at full opacity, over
    // nothing: then what sampleOwnRendering would draw is the texture's own texels.
    if (typeid(*this) != typeid(VORLA_TouchObject) || !isVisible() || !isFinite(localPoint)) return std::nullopt;
    for (const Node* child : getChildren()) {
        if (child->isVisible()) return std::nullopt;
    }
    if (getDisplayedOpacity() != 255 || getProgram() || !(getBlendFunc() == BlendFunc::premultiplied())) {
        return std::nullopt;
    }
    Texture2D* texture = getTexture();
    Renderer* renderer = Director::hasInstance() ? Director::getInstance()->getRenderer() : nullptr;
    if (!texture || !renderer || texture->wrap() != TextureWrap::Clamp) return std::nullopt;

    // The rendered pixel's centre lies on the point: inside the picture's rectangle it shows
    // the picture, outside nothing, and on its very edge only drawing can tell.
    constexpr float kEdge = 1e-3f;
    const Rect2 drawn = drawnRect();
    const bool outside = localPoint.x < drawn.getMinX() - kEdge || localPoint.x > drawn.getMaxX() + kEdge ||
                         localPoint.y < drawn.getMinY() - kEdge || localPoint.y > drawn.getMaxY() + kEdge;
    if (outside) return true;
    const bool inside = localPoint.x > drawn.getMinX() + kEdge && localPoint.x < drawn.getMaxX() - kEdge &&
                        localPoint.y > drawn.getMinY() + kEdge && localPoint.y < drawn.getMaxY() - kEdge;
    const std::optional<Point2> texel = inside ? texturePixelAt(localPoint) : std::nullopt;
    const TextureAlphaMask* mask = texel ? TextureAlphaMask::of(*renderer, *texture) : nullptr;
    if (!mask) return std::nullopt;
    switch (mask->around(*texel)) {
    case TextureAlphaMask::Texel::Empty: return true;
    case TextureAlphaMask::Texel::Solid: return false;
    case TextureAlphaMask::Texel::Faint: return std::nullopt;
    }
    return std::nullopt;
}

Pixel4 VORLA_TouchObject::getColorForPoint(const Point2& localPoint)
{
    return sampleOwnRendering(localPoint).value_or(Pixel4{0, 0, 0, 0});
}

std::optional<Pixel4> VORLA_TouchObject::sampleOwnRendering(const Point2& localPoint)
{
    if (!Director::hasInstance()) return std::nullopt;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return std::nullopt;
    if (!isVisible() || !isFinite(localPoint)) return Pixel4{0, 0, 0, 0};

    // Draw through the real visit (children, subclasses' drawing) with a parent transform that
    // cancels the node's own placement, leaving content space shifted so that the centre of
    // the single target pixel lies exactly on `localPoint`. The node itself is not touched.
    Affine2 toParent = getNodeToParentTransform();
    if (toParent.a * toParent.d - toParent.b * toParent.c == 0.f) return Pixel4{0, 0, 0, 0};
    Affine2 parent = Affine2::translation(0.5f - localPoint.x, 0.5f - localPoint.y) * toParent.inverted();

    RefPtr<RenderTarget> target = RenderTarget::create(1, 1, true);
    if (!target) return std::nullopt;
    std::optional<Pixel4> pixel;
    renderer->pushRenderTarget(target.get());
    renderer->clear(Color4{0.f, 0.f, 0.f, 0.f}, true);
    visit(*renderer, parent);
    // Read while the target is still bound: the command runs in order at flush.
    renderer->addReadback(0, 0, 1, 1, [&pixel](Image image) {
        if (!image.empty()) pixel = image.pixel(0, 0);
    });
    renderer->popRenderTarget();
    renderer->flush();
    return pixel;
}

// --- dispatcher ----------------------------------------------------------------------------

void VORLA_TouchObject::registerListener()
{
    if (!Director::hasInstance()) return;
    EventDispatcher& dispatcher = *Director::getInstance()->getEventDispatcher();
    EventListenerTouchOneByOne* listener = touchListener_.get();
    if (listener->isRegistered()) {
        bool fixedNow = listener->getFixedPriority() != 0;
        if (priorityTouch_ == 0 && !fixedNow && listener->getSceneGraphNode() == this) {
            listener->setSwallowTouches(notPassThrough_);
            return;
        }
        if (priorityTouch_ != 0 && fixedNow) {
            dispatcher.setPriority(listener, priorityTouch_);
            listener->setSwallowTouches(notPassThrough_);
            return;
        }
        unregisterListener();
    }
    if (priorityTouch_ == 0) {
        dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        dispatcher.addEventListenerWithFixedPriority(listener, priorityTouch_, this);
    }
    listener->setSwallowTouches(notPassThrough_);
}

void VORLA_TouchObject::unregisterListener()
{
    if (touchListener_->isRegistered() && Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    }
    // The dispatcher dropped the claim: no end of the touch in progress will come.
    releaseTouch();
}

void VORLA_TouchObject::removeFromDispatcher()
{
    disableDispatcher_ = true;
    forEachTouchObjectIn(this, [](VORLA_TouchObject* object) {
        if (object->touchListener_->isRegistered()) object->unregisterListener();
    });
    // Whatever other listeners the object and its children have.
    if (Director::hasInstance()) Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, true);
    releaseTouch();
}

void VORLA_TouchObject::addToDispatcher()
{
    disableDispatcher_ = false;
    // Off stage a fixed registration would hear touches; onEnter registers instead.
    if (isRunning()) registerListener();
}

void VORLA_TouchObject::updatePriorityTouch(int p)
{
    priorityTouch_ = p;
    if (touchListener_->isRegistered()) registerListener();
}

void VORLA_TouchObject::setNotPassThrough(bool notPassThrough)
{
    notPassThrough_ = notPassThrough;
    touchListener_->setSwallowTouches(notPassThrough);
}

// --- stage ---------------------------------------------------------------------------------

void VORLA_TouchObject::onEnter()
{
    if (!disableDispatcher_) registerListener();
    NotificationCenter::getInstance().addObserver(this, kDisablePropagateNotification,
                                                  [this](void*) { disablePropagateEvent(nullptr); });
    Sprite::onEnter();
}

void VORLA_TouchObject::onExit()
{
    Sprite::onExit();
    // Scene-graph listeners are paused with the node (and keep their claims); a fixed one
    // would go on hearing touches off stage.
    if (touchListener_->isRegistered() && touchListener_->getFixedPriority() != 0) unregisterListener();
}

void VORLA_TouchObject::cleanup()
{
    Sprite::cleanup();  // drops the scene-graph registration, and with it any claim
    releaseTouch();
}

// --- touches ---------------------------------------------------------------------------------

void VORLA_TouchObject::releaseTouch()
{
    isPressed_ = false;
    currTouchId_ = -1;
    if (Director::hasInstance()) stopActionByTag(kHoldActionTag);
}

bool VORLA_TouchObject::onTouchBegan(Touch* touch, Event*)
{
    if (!touch || !isVisibleWithAncestors()) return false;
    if (currTouchId_ != -1) return false;  // one touch at a time
    if (!containsTouchLocation(touch->getLocation())) return false;
    if (isLastTouchOnAlphaChannel_) return false;  // goes on to what lies below
    // Disabled: reports nothing, but still hides the touch from what lies below.
    if (!enabled_) return notPassThrough_;

    RefPtr<VORLA_TouchObject> keepAlive(this);  // a selector may remove the object
    propagate_ = true;
    currTouchId_ = touch->getId();
    selectorPressed_(this);
    eventPressedInternal(touch);
    // A callback that took the object off the dispatcher (or freed it) ended this touch.
    if (currTouchId_ != touch->getId() || !touchListener_->isRegistered()) {
        releaseTouch();
        return false;
    }
    if (selectorHold_.isSet()) holdEventManagment();
    isPressed_ = true;
    return true;
}

void VORLA_TouchObject::onTouchMoved(Touch* touch, Event*)
{
    if (!touch || touch->getId() != currTouchId_) return;
    if (!hitsContentRect(touch->getLocation())) isPressed_ = false;
}

void VORLA_TouchObject::onTouchEnded(Touch* touch, Event*)
{
    // Touches the object holds without owning them (taken while disabled) end silently.
    if (!touch || touch->getId() != currTouchId_) return;
    RefPtr<VORLA_TouchObject> keepAlive(this);
    if (propagate_) {
        if (disableCheckTouchInside_ || hitsContentRect(touch->getLocation())) selectorRelease_(this);
        eventReleasedInternal(touch);
    }
    releaseTouch();
}

void VORLA_TouchObject::onTouchCancelled(Touch* touch, Event*)
{
    if (!touch || touch->getId() != currTouchId_) return;
    RefPtr<VORLA_TouchObject> keepAlive(this);
    if (propagate_) {
        selectorCancelled_(this);
        eventCancelledInternal(touch);
    }
    releaseTouch();
}

void VORLA_TouchObject::eventPressedInternal(Touch*) {}
void VORLA_TouchObject::eventReleasedInternal(Touch*) {}
void VORLA_TouchObject::eventCancelledInternal(Touch*) {}

// --- hold timer and modal boxes ----------------------------------------------------------------

void VORLA_TouchObject::holdEventManagment()
{
    if (getActionByTag(kHoldActionTag)) return;
    Action* timer = Sequence::create(DelayTime::create(holdDelay_), CallFunc::create([this] { holdEventOccur(); }));
    if (!timer) return;
    timer->setTag(kHoldActionTag);
    runAction(timer);
}

void VORLA_TouchObject::holdEventOccur()
{
    // A modal box that opened during the press silences the hold as well.
    if (selectorHold_.isSet() && isPressed_ && propagate_) selectorHold_(this);
}

void VORLA_TouchObject::disablePropagateEvent(Ref*) { propagate_ = false; }

// --- selectors ----------------------------------------------------------------------------------

void VORLA_TouchObject::setSelectorPressed(Ref* target, SelectorCallback callback)
{
    selectorPressed_ = Selector(target, callback);
}

void VORLA_TouchObject::setSelectorHold(Ref* target, SelectorCallback callback, float delay)
{
    selectorHold_ = Selector(target, callback);
    holdDelay_ = std::isfinite(delay) && delay > 0.f ? delay : 0.f;
}

void VORLA_TouchObject::setSelectorHold(Ref* target, SelectorCallback callback)
{
    setSelectorHold(target, callback, kDefaultHoldDelay);
}

void VORLA_TouchObject::setSelectorRelease(Ref* target, SelectorCallback callback)
{
    selectorRelease_ = Selector(target, callback);
}

void VORLA_TouchObject::setSelectorCancelled(Ref* target, SelectorCallback callback)
{
    selectorCancelled_ = Selector(target, callback);
}

}  // namespace dunedig
