#include "engine/physics/PhysicsSceneNode.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "engine/scene/SceneContext.h"

namespace engine {

PhysicsSceneNode::PhysicsSceneNode() : stepper_(kStepSeconds, kMaxStepsPerFrame) {}

PhysicsSceneNode::~PhysicsSceneNode()
{
    // Children may hold bodies; let them go while the world still exists.
    attachments_.clear();
    removeAllChildrenWithCleanup(false);
}

PhysicsSceneNode* PhysicsSceneNode::create() { return createAutoreleased<PhysicsSceneNode>(); }

bool PhysicsSceneNode::init()
{
    if (!Node::init()) return false;
    // The node's origin is the world's origin whatever content size a page gives
    // it; the anchor stays at the origin because it is also the pivot of the scale.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.f, 0.f});
    return true;
}

bool PhysicsSceneNode::loadWorld(Point2 originOnScreen, float pointsPerMetre)
{
    return loadWorld(getFilename(), originOnScreen, pointsPerMetre);
}

bool PhysicsSceneNode::loadWorld(std::string_view path, Point2 originOnScreen, float pointsPerMetre)
{
    if (path.empty()) return false;
    return setScene(PhysicsScene::loadFromFile(path, originOnScreen, pointsPerMetre));
}

bool PhysicsSceneNode::setScene(std::unique_ptr<PhysicsScene> scene)
{
    if (!scene) return false;
    attachments_.clear();
    scene_ = std::move(scene);
    stepper_.reset();
    stepCount_ = 0;
    setPosition(scene_->getOriginOnScreen());
    setScale(scene_->getPointsPerMetre());
    afterLoadProcessing();
    return true;
}

void PhysicsSceneNode::unloadWorld()
{
    attachments_.clear();
    scene_.reset();
    stepper_.reset();
}

b2World* PhysicsSceneNode::getWorld() const { return scene_ ? scene_->getWorld() : nullptr; }

b2Body* PhysicsSceneNode::getBodyByName(std::string_view name) const
{
    return scene_ ? scene_->getBodyByName(name) : nullptr;
}

b2Vec2 PhysicsSceneNode::screenToWorld(Point2 screenPoint) const
{
    Point2 local = convertToNodeSpace(screenPoint);
    return {local.x, local.y};
}

b2Vec2 PhysicsSceneNode::screenFromTopToWorld(Point2 screenPointFromTop) const
{
    SceneContext* context = SceneContext::current();
    float height = context ? context->winSize.height : 0.f;
    return screenToWorld({screenPointFromTop.x, height - screenPointFromTop.y});
}

Point2 PhysicsSceneNode::worldToScreen(const b2Vec2& worldPoint) const
{
    return convertToWorldSpace({worldPoint.x, worldPoint.y});
}

bool PhysicsSceneNode::attachToBody(Node* child, b2Body* body)
{
    if (!child || !body || child == this || !scene_ || body->GetWorld() != scene_->getWorld()) return false;
    if (child->getParent() == nullptr) addChild(child);
    else if (child->getParent() != this) return false;
    for (Attachment& attachment : attachments_) {
        if (attachment.node == child) {
            attachment.body = body;
            return true;
        }
    }
    attachments_.push_back({child, body});
    return true;
}

void PhysicsSceneNode::detachFromBody(Node* child)
{
    std::erase_if(attachments_, [child](const Attachment& a) { return a.node == child; });
}

b2Body* PhysicsSceneNode::getAttachedBody(const Node* child) const
{
    for (const Attachment& attachment : attachments_)
        if (attachment.node == child) return attachment.body;
    return nullptr;
}

bool PhysicsSceneNode::destroyBody(b2Body* body)
{
    if (!scene_ || !body) return false;
    std::erase_if(attachments_, [body](const Attachment& a) { return a.body == body; });
    return scene_->destroyBody(body);
}

void PhysicsSceneNode::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void PhysicsSceneNode::update(float dt)
{
    if (!scene_) return;
    int steps = stepper_.advance(dt);
    for (int i = 0; i < steps && scene_; ++i) {
        scene_->getWorld()->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
        ++stepCount_;
        afterStep(kStepSeconds);
    }
    syncAttachedNodes();
}

void PhysicsSceneNode::syncAttachedNodes()
{
    // A child's setPosition may remove children and so shrink the list under us: index, and copy the entry.
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        Attachment attachment = attachments_[i];
        const b2Vec2& position = attachment.body->GetPosition();
        attachment.node->setPosition(position.x, position.y);
        attachment.node->setRotation(-attachment.body->GetAngle() * 180.f / std::numbers::pi_v<float>);
    }
}

void PhysicsSceneNode::removeChild(Node* child, bool cleanup)
{
    detachFromBody(child);
    Node::removeChild(child, cleanup);
}

void PhysicsSceneNode::removeAllChildrenWithCleanup(bool cleanup)
{
    attachments_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

}  // namespace engine
