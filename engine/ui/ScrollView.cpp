#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Easing.h"
#include "engine/core/Clock.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {

const std::string kTickKey = "engine.ScrollView.motion";
// Speeds are measured over at least one nominal frame, so two moves in one frame never
// read as an infinite speed.
constexpr double kNominalFrame = 1.0 / 60.0;
constexpr float kFramesPerSecond = 60.f;

/// One axis of a drag: full movement inside [lo, hi], damped (or stopped) beyond.
float dragAxis(float position, float delta, float lo, float hi, bool bounceable)
{
    if (!bounceable) return std::clamp(position + delta, lo, hi);
    if (delta > 0.f) {
        float room = std::max(0.f, hi - position);
        if (delta <= room) return position + delta;
        return std::max(position, hi) + (delta - room) * ScrollView::kOverscrollDrag;
    }
    if (delta < 0.f) {
        float room = std::max(0.f, position - lo);
        if (-delta <= room) return position + delta;
        return std::min(position, lo) + (delta + room) * ScrollView::kOverscrollDrag;
    }
    return position;
}

double now() { return Clock::instance().gameTime(); }

/// Moves a tween on by `dt` and gives its eased progress; at the end it is no longer active.
float advanceTween(float& elapsed, float duration, bool& active, float dt)
{
    elapsed += dt;
    // A tenth of a millisecond of slack: frames of 1/60 s add up to a little under a round duration.
    bool done = elapsed >= duration - 1e-4f;
    if (done) active = false;
    return done ? 1.f : easing::rateOut(elapsed / duration, ScrollView::kEaseRate);
}

}  // namespace

ScrollView* ScrollView::create(const Size2& viewSize, Node* container)
{
    return createAutoreleased<ScrollView>(viewSize, container);
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView()
{
    ListenerService* dispatcher = listeners();
    if (listener_ && listener_->isRegistered() && dispatcher) dispatcher->removeEventListener(listener_.get());
}

bool ScrollView::init(const Size2& viewSize, Node* container)
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setViewSize(viewSize);
    if (!container) container = Node::create();
    if (!container) return false;
    setContainer(container);
    setTouchEnabled(true);
    return true;
}

// --- geometry -----------------------------------------------------------------

void ScrollView::setViewSize(const Size2& size)
{
    viewSize_ = Size2{std::max(0.f, size.width), std::max(0.f, size.height)};
    Node::setContentSize(viewSize_);
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == container_.get() || container == this) return;
    RefPtr<Node> keep(container);
    if (container->getParent()) container->removeFromParentAndCleanup(false);
    if (container_) Node::removeChild(container_.get(), true);
    offsetTween_.active = false;
    zoomTween_.active = false;
    decelerating_ = false;
    container_ = container;
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Point2{0.f, 0.f});
    container->setPosition(Point2{0.f, 0.f});
    Node::addChild(container, 0, container->getTag());
}

void ScrollView::setContentSize(const Size2& size)
{
    if (container_) container_->setContentSize(size);
}

const Size2& ScrollView::getContentSize() const
{
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

Point2 ScrollView::minContainerOffset() const
{
    Size2 content = getContentSize();
    float scale = getZoomScale();
    float x = std::min(0.f, viewSize_.width - content.width * scale);
    // Short content rests with its top at the view's top, which is above offset 0.
    float y = viewSize_.height - content.height * scale;
    return {x, y};
}

Point2 ScrollView::maxContainerOffset() const
{
    Size2 content = getContentSize();
    float scale = getZoomScale();
    return {0.f, std::max(0.f, viewSize_.height - content.height * scale)};
}

Point2 ScrollView::clampAll(Point2 offset) const
{
    Point2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

Point2 ScrollView::clampAlongScrollAxes(Point2 offset) const
{
    Point2 clamped = clampAll(offset);
    return {scrollsX() ? clamped.x : offset.x, scrollsY() ? clamped.y : offset.y};
}

// --- offset -------------------------------------------------------------------

Point2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Point2{}; }

void ScrollView::moveContainerTo(Point2 offset)
{
    if (!container_ || container_->getPosition() == offset) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Point2& offset, bool animated)
{
    Point2 target = bounceable_ ? offset : clampAll(offset);
    if (animated) {
        setContentOffsetInDuration(target, kAnimationSeconds);
        return;
    }
    RefPtr<ScrollView> keep(this);
    bool wasSettling = offsetTween_.active && offsetTween_.settling;
    offsetTween_.active = false;
    moveContainerTo(target);
    if (wasSettling && !dragging_) settle(true);
}

void ScrollView::setContentOffsetInDuration(const Point2& offset, float seconds)
{
    Point2 target = bounceable_ ? offset : clampAll(offset);
    decelerating_ = false;
    velocity_ = {};
    zoomTween_.active = false;
    if (!(seconds > 0.f)) {  // also catches NaN
        RefPtr<ScrollView> keep(this);
        offsetTween_.active = false;
        moveContainerTo(target);
        return;
    }
    startOffsetTween(target, seconds, false);
}

void ScrollView::startOffsetTween(Point2 to, float seconds, bool settling)
{
    offsetTween_ = OffsetTween{true, settling, getContentOffset(), to, 0.f, seconds};
    ensureTicking();
}

void ScrollView::settle(bool animated)
{
    Point2 offset = getContentOffset();
    Point2 target = clampAlongScrollAxes(offset);
    if (target == offset) return;
    if (animated) {
        startOffsetTween(target, kBounceSeconds, true);
    } else {
        offsetTween_.active = false;
        moveContainerTo(target);
    }
}

void ScrollView::stopMotion()
{
    decelerating_ = false;
    velocity_ = {};
    offsetTween_.active = false;
    zoomTween_.active = false;
}

// --- zoom ---------------------------------------------------------------------

float ScrollView::getZoomScale() const { return container_ ? container_->getScaleX() : 1.f; }

void ScrollView::setZoomLimits(float minScale, float maxScale)
{
    if (!(minScale > 0.f) || !(maxScale >= minScale) || !std::isfinite(maxScale)) return;
    minScale_ = minScale;
    maxScale_ = maxScale;
    float scale = getZoomScale();
    if (scale < minScale_ || scale > maxScale_) setZoomScale(scale);
}

void ScrollView::applyZoom(float scale, Point2 viewPoint, Point2 contentPoint)
{
    if (!container_) return;
    bool changed = container_->getScaleX() != scale || container_->getScaleY() != scale;
    container_->setScale(scale);
    Point2 anchored = viewPoint - contentPoint * scale;
    Point2 offset = getContentOffset();
    moveContainerTo({scrollsX() ? anchored.x : offset.x, scrollsY() ? anchored.y : offset.y});
    if (changed && delegate_) delegate_->scrollViewDidZoom(this);
}

void ScrollView::setZoomScale(float scale, bool animated)
{
    if (!std::isfinite(scale)) return;
    if (animated) {
        setZoomScaleInDuration(scale, kAnimationSeconds);
        return;
    }
    RefPtr<ScrollView> keep(this);
    zoomTween_.active = false;
    Point2 centre{viewSize_.width / 2.f, viewSize_.height / 2.f};
    Point2 contentPoint = (centre - getContentOffset()) / getZoomScale();
    applyZoom(std::clamp(scale, minScale_, maxScale_), centre, contentPoint);
    if (!dragging_) settle(false);
}

void ScrollView::setZoomScaleInDuration(float scale, float seconds)
{
    if (!std::isfinite(scale)) return;
    if (!(seconds > 0.f)) {
        setZoomScale(scale, false);
        return;
    }
    stopMotion();
    zoomTween_ = ZoomTween{true, getZoomScale(), std::clamp(scale, minScale_, maxScale_), 0.f, seconds};
    ensureTicking();
}

// --- motion on the game clock ---------------------------------------------------

void ScrollView::ensureTicking()
{
    if (!isScheduled(kTickKey)) schedule([this](float dt) { tick(dt); }, 0.f, kTickKey);
}

void ScrollView::tick(float dt)
{
    RefPtr<ScrollView> keep(this);
    if (offsetTween_.active) stepOffsetTween(dt);
    if (zoomTween_.active) stepZoomTween(dt);
    if (decelerating_) stepDeceleration(dt);
    if (!offsetTween_.active && !zoomTween_.active && !decelerating_) unschedule(kTickKey);
}

void ScrollView::stepOffsetTween(float dt)
{
    OffsetTween& tween = offsetTween_;
    float t = advanceTween(tween.elapsed, tween.duration, tween.active, dt);
    moveContainerTo(tween.from + (tween.to - tween.from) * t);
}

void ScrollView::stepZoomTween(float dt)
{
    ZoomTween& tween = zoomTween_;
    float t = advanceTween(tween.elapsed, tween.duration, tween.active, dt);
    Point2 centre{viewSize_.width / 2.f, viewSize_.height / 2.f};
    Point2 contentPoint = (centre - getContentOffset()) / getZoomScale();
    applyZoom(tween.from + (tween.to - tween.from) * t, centre, contentPoint);
    if (!tween.active && !dragging_) settle(true);
}

void ScrollView::stepDeceleration(float dt)
{
    float frames = dt * kFramesPerSecond;
    float decay = std::pow(kDecelerationPerFrame, frames);
    float brake = std::pow(kOverscrollBrakePerFrame, frames);
    Point2 lo = minContainerOffset(), hi = maxContainerOffset();
    Point2 offset = getContentOffset();
    auto axis = [&](bool scrolls, float& position, float& speed, float low, float high) {
        if (!scrolls) {
            speed = 0.f;
            return;
        }
        position += speed * dt;
        if (position < low || position > high) {
            if (bounceable_) {
                speed *= brake;
            } else {
                position = std::clamp(position, low, high);
                speed = 0.f;
            }
        }
        speed *= decay;
    };
    axis(scrollsX(), offset.x, velocity_.x, lo.x, hi.x);
    axis(scrollsY(), offset.y, velocity_.y, lo.y, hi.y);
    if (velocity_.length() < kStopSpeed) {
        decelerating_ = false;
        velocity_ = {};
    }
    moveContainerTo(offset);
    if (!decelerating_) settle(true);
}

// --- touches ------------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
    if (!enabled) {
        ListenerService* dispatcher = listeners();
        if (listener_ && dispatcher) dispatcher->removeEventListener(listener_.get());
        listener_.reset();
        relistenOnEnter_ = false;
        if (!fingers_.empty() || dragging_) {
            fingers_.clear();
            endGesture(false);
        }
        return;
    }
    if (!listener_) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        listener_ = listener;
    }
    ListenerService* dispatcher = listeners();
    if (!listener_->isRegistered() && dispatcher) dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

ScrollView::Finger* ScrollView::findFinger(int id)
{
    for (Finger& finger : fingers_) {
        if (finger.id == id) return &finger;
    }
    return nullptr;
}

Point2 ScrollView::toViewSpace(const Touch& touch) const { return convertToNodeSpace(touch.getLocation()); }

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    if (!touch || !container_ || !isRunning() || !isVisibleWithAncestors()) return false;
    Point2 location = toViewSpace(*touch);
    if (!Rect2(Point2{}, viewSize_).containsPoint(location)) return false;
    if (Finger* known = findFinger(touch->getId())) {
        known->location = location;
        return true;
    }
    if (fingers_.size() >= (canZoom() ? 2u : 1u)) return false;

    fingers_.push_back(Finger{touch->getId(), location});
    velocity_ = {};
    sampleDelta_ = {};
    sampleTime_ = now();
    sampleInterval_ = 0.0;
    if (fingers_.size() == 1) {
        // A finger on moving content stops it where it is.
        stopMotion();
        dragging_ = true;
        touchMoved_ = false;
    } else {
        Point2 mid = (fingers_[0].location + fingers_[1].location) * 0.5f;
        pinchStartDistance_ = fingers_[0].location.distance(fingers_[1].location);
        pinchStartScale_ = getZoomScale();
        pinchContentPoint_ = (mid - getContentOffset()) / pinchStartScale_;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    if (!touch) return;
    Finger* finger = findFinger(touch->getId());
    if (!finger) return;
    RefPtr<ScrollView> keep(this);
    Point2 location = toViewSpace(*touch);
    Point2 delta = location - finger->location;
    finger->location = location;
    if (fingers_.size() == 1) {
        dragBy(delta);
    } else {
        pinch();
    }
}

void ScrollView::dragBy(Point2 delta)
{
    if (!scrollsX()) delta.x = 0.f;
    if (!scrollsY()) delta.y = 0.f;
    if (delta != Point2{}) touchMoved_ = true;

    Point2 lo = minContainerOffset(), hi = maxContainerOffset();
    Point2 from = getContentOffset();
    Point2 to{dragAxis(from.x, delta.x, lo.x, hi.x, bounceable_), dragAxis(from.y, delta.y, lo.y, hi.y, bounceable_)};

    double t = now();
    if (t > sampleTime_) {
        sampleInterval_ = t - sampleTime_;
        sampleTime_ = t;
        sampleDelta_ = to - from;
    } else {
        sampleDelta_ += to - from;
    }
    velocity_ = sampleDelta_ / static_cast<float>(std::max(sampleInterval_, kNominalFrame));
    moveContainerTo(to);
}

void ScrollView::pinch()
{
    float distance = fingers_[0].location.distance(fingers_[1].location);
    Point2 mid = (fingers_[0].location + fingers_[1].location) * 0.5f;
    // Two fingers landing on one spot give no scale to compare with: start from here.
    if (pinchStartDistance_ < 1.f) {
        pinchStartDistance_ = distance;
        pinchStartScale_ = getZoomScale();
        pinchContentPoint_ = (mid - getContentOffset()) / pinchStartScale_;
        return;
    }
    float scale = std::clamp(pinchStartScale_ * distance / pinchStartDistance_, minScale_, maxScale_);
    touchMoved_ = true;
    applyZoom(scale, mid, pinchContentPoint_);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    if (!touch || !findFinger(touch->getId())) return;
    RefPtr<ScrollView> keep(this);
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == touch->getId(); });
    if (fingers_.empty()) {
        endGesture(true);
    } else {
        // The pinch is over; the finger left drags on from where it is, without a fling.
        velocity_ = {};
        sampleDelta_ = {};
        sampleTime_ = now();
        sampleInterval_ = 0.0;
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    if (!touch || !findFinger(touch->getId())) return;
    RefPtr<ScrollView> keep(this);
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == touch->getId(); });
    if (fingers_.empty()) endGesture(false);
}

void ScrollView::endGesture(bool fling)
{
    dragging_ = false;
    bool fresh = now() - sampleTime_ <= kReleaseStillSeconds;
    if (fling && fresh && velocity_.length() >= kStopSpeed) {
        decelerating_ = true;
        ensureTicking();
        return;
    }
    velocity_ = {};
    settle(true);
}

// --- tree and lifecycle -------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    if (container_ && child != container_.get()) {
        container_->addChild(child, localZOrder, tag);
    } else {
        Node::addChild(child, localZOrder, tag);
    }
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child && container_ && child->getParent() == container_.get()) {
        container_->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::onEnter()
{
    Node::onEnter();
    // cleanup() drops every listener of the node; a view added again hears touches again.
    // (A listener its owner removed by hand stays removed.)
    ListenerService* dispatcher = listeners();
    if (relistenOnEnter_ && touchEnabled_ && listener_ && !listener_->isRegistered() && dispatcher) {
        dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    }
    relistenOnEnter_ = false;
}

void ScrollView::onExit()
{
    // A paused listener hears no end of the touches it holds: finish the gesture now.
    if (!fingers_.empty() || dragging_) {
        fingers_.clear();
        endGesture(false);
    }
    Node::onExit();
}

void ScrollView::cleanup()
{
    fingers_.clear();
    dragging_ = false;
    stopMotion();
    relistenOnEnter_ = relistenOnEnter_ || (listener_ && listener_->isRegistered());
    Node::cleanup();
}

// --- drawing ------------------------------------------------------------------

bool ScrollView::hidesDescendantsAt(const Point2& worldPoint) const
{
    if (!clippingToBounds_) return false;
    return !getNodeToWorldTransform().apply(Rect2(Point2{}, viewSize_)).containsPoint(worldPoint);
}

void ScrollView::visit(Renderer& renderer, const Affine2& parentTransform)
{
    if (!isVisible()) return;
    if (!clippingToBounds_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    Affine2 transform = parentTransform * getNodeToParentTransform();
    renderer.pushScissor(transform.apply(Rect2(Point2{}, viewSize_)));
    Node::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace engine
