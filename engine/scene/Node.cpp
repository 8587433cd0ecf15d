#include "engine/scene/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/core/Scheduler.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
std::atomic<long> gLiveNodes{0};
uint64_t gNextOrderOfArrival = 1;

constexpr float degreesToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }
}  // namespace

Node::Node() { ++gLiveNodes; }

Node::~Node()
{
    // A node released without cleanup must not leave timers or listeners that point at it.
    if (Scheduler* timers = scheduler()) timers->unscheduleAllForTarget(this);
    if (ListenerService* listeners = this->listeners()) listeners->removeEventListenersForTarget(this, false);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    --gLiveNodes;
}

long Node::liveNodeCount() { return gLiveNodes.load(); }

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Scheduler* Node::scheduler()
{
    SceneContext* context = SceneContext::current();
    return context ? context->scheduler : nullptr;
}

ActionService* Node::actions()
{
    SceneContext* context = SceneContext::current();
    return context ? context->actions : nullptr;
}

ListenerService* Node::listeners()
{
    SceneContext* context = SceneContext::current();
    return context ? context->listeners : nullptr;
}

// --- tree ---------------------------------------------------------------------

void Node::insertChild(Node* child, int z)
{
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = gNextOrderOfArrival++;
    children_.push_back(child);
    childrenNeedSort_ = true;
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child || child->parent_ || child == this) {
        return;
    }
    insertChild(child, localZOrder);
    child->tag_ = tag;
    child->markTransformDirty();
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder, child->tag_);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, bool cleanupChild)
{
    // The hooks may remove siblings (shifting the child's index) or the child itself, and the
    // last release may delete it: hold it while it hears it is leaving, then look it up again.
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanupChild) child->cleanup();
    if (auto it = std::find(children_.begin(), children_.end(), child); it != children_.end()) {
        child->parent_ = nullptr;
        children_.erase(it);
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    if (std::find(children_.begin(), children_.end(), child) == children_.end()) return;
    detachChild(child, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeChildByName(const std::string& name, bool cleanupChild)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanupChild);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren)
{
    std::vector<Node*> leaving;
    leaving.swap(children_);
    for (Node* child : leaving) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = gNextOrderOfArrival++;
    childrenNeedSort_ = true;
}

void Node::setLocalZOrder(int z)
{
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortAllChildren()
{
    if (!childrenNeedSort_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSort_ = false;
}

// --- geometry -------------------------------------------------------------------

void Node::markTransformDirty()
{
    transformDirty_ = true;
    transformDirtied();
}

void Node::setPosition(const Point2& position)
{
    if (position_ == position) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Point2& anchor)
{
    if (anchorPoint_ == anchor) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

Point2 Node::getAnchorPointInPoints() const
{
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (ignoreAnchorPointForPosition_ == ignore) return;
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size2& size)
{
    if (contentSize_ == size) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    if (scaleX_ == scaleX && scaleY_ == scaleY) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees)
{
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    if (skewX_ == degrees) return;
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    if (skewY_ == degrees) return;
    skewY_ = degrees;
    markTransformDirty();
}

Rect2 Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect2{0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- transforms -----------------------------------------------------------------

const Affine2& Node::getNodeToParentTransform() const
{
    if (!transformDirty_) return transform_;

    // parent <- translate(position) * rotate(clockwise) * skew * scale * translate(-anchor)
    Point2 anchor = getAnchorPointInPoints();
    float radians = -degreesToRadians(rotation_);
    float cosR = std::cos(radians);
    float sinR = std::sin(radians);
    Affine2 rotation{cosR, sinR, -sinR, cosR, 0.f, 0.f};
    Affine2 skew{1.f, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1.f, 0.f, 0.f};
    Affine2 scale{scaleX_, 0.f, 0.f, scaleY_, 0.f, 0.f};
    Point2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    transform_ = Affine2::translation(origin.x, origin.y) * rotation * skew * scale *
                 Affine2::translation(-anchor.x, -anchor.y);
    transformDirty_ = false;
    return transform_;
}

Affine2 Node::getNodeToWorldTransform() const
{
    Affine2 result = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        result = p->getNodeToParentTransform() * result;
    }
    return result;
}

Point2 Node::convertToNodeSpace(const Point2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Point2 Node::convertToWorldSpace(const Point2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

bool Node::isClippedAt(const Point2& worldPoint) const
{
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (ancestor->hidesDescendantsAt(worldPoint)) return true;
    }
    return false;
}

Point2 Node::convertToNodeSpaceAR(const Point2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point2 Node::convertToWorldSpaceAR(const Point2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- look -----------------------------------------------------------------------

void Node::setVisible(bool visible) { visible_ = visible; }

bool Node::isVisibleWithAncestors() const
{
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

void Node::setOpacity(uint8_t opacity)
{
    realOpacity_ = opacity;
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    colorDirtied();
    if (cascadeOpacity_) {
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setColor(const Color3& color)
{
    realColor_ = color;
    Color3 parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3& parentColor)
{
    displayedColor_ = {static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                       static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                       static_cast<uint8_t>(realColor_.b * parentColor.b / 255)};
    colorDirtied();
    if (cascadeColor_) {
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    uint8_t passOn = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passOn);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    Color3 passOn = enabled ? displayedColor_ : Color3::white();
    for (Node* child : children_) child->updateDisplayedColor(passOn);
}

// --- lifecycle ------------------------------------------------------------------

void Node::onEnter()
{
    running_ = true;
    // Children may add or remove siblings from their hooks; walk a retained copy.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    for (Node* child : snapshot) child->release();
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
    for (Node* child : snapshot) child->release();
}

void Node::onExitTransitionDidStart()
{
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
    for (Node* child : snapshot) child->release();
}

void Node::onExit()
{
    pause();
    running_ = false;
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    for (Node* child : snapshot) child->release();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    if (ListenerService* listeners = this->listeners()) listeners->removeEventListenersForTarget(this, false);
    for (Node* child : children_) child->cleanup();
}

void Node::pause()
{
    if (Scheduler* timers = scheduler()) timers->pauseTarget(this);
    if (ActionService* running = actions()) running->pauseTarget(this);
    if (ListenerService* listeners = this->listeners()) listeners->pauseEventListenersForTarget(this, false);
}

void Node::resume()
{
    if (Scheduler* timers = scheduler()) timers->resumeTarget(this);
    if (ActionService* running = actions()) running->resumeTarget(this);
    if (ListenerService* listeners = this->listeners()) listeners->resumeEventListenersForTarget(this, false);
}

// --- actions --------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    ActionService* running = actions();
    if (action && running) running->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    if (ActionService* running = actions()) running->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (ActionService* running = actions()) running->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (ActionService* running = actions()) running->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    if (ActionService* running = actions()) running->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    ActionService* running = actions();
    return running ? running->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const
{
    ActionService* running = actions();
    return running ? running->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling -----------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority)
{
    if (Scheduler* timers = scheduler()) timers->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    if (Scheduler* timers = scheduler()) timers->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    if (Scheduler* timers = scheduler()) {
        timers->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
    }
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    if (Scheduler* timers = scheduler()) timers->unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    if (Scheduler* timers = scheduler()) timers->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    Scheduler* timers = scheduler();
    return timers && timers->isScheduled(key, this);
}

// --- drawing --------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine2& parentTransform)
{
    if (!visible_) return;
    Affine2 transform = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, transform);
    }
}

}  // namespace engine
