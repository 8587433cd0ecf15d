#pragma once
// The scene-graph node: a transform, a colour, children, actions and timers.
//
// Coordinates are in points, y up. A node's position is where its anchor
// point sits in the parent's space; rotation is in degrees, clockwise.
// Children are owned (retained) by their parent.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Affine2.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionService;
class ListenerService;
class Renderer;
class Scheduler;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// An empty node, autoreleased.
    static Node* create();
    virtual bool init();

    // --- tree -------------------------------------------------------------
    /// Adds and retains `child` (which must have no parent). Its order of
    /// arrival is taken now, so equal z-orders draw in the order they were added.
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : kInvalidTag); }
    void addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kInvalidTag); }
    void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getParent() const { return parent_; }
    /// Children in drawing order once sorted (sorting happens lazily before a visit or a lookup by order).
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    /// Removes from the parent; `cleanup` stops this node's actions and timers (and its children's).
    virtual void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    /// Changes a child's z-order; it also takes a fresh order of arrival, as if added again.
    virtual void reorderChild(Node* child, int localZOrder);
    /// Sorts children by (local z-order, order of arrival) if anything changed.
    void sortAllChildren();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- geometry ---------------------------------------------------------
    virtual void setPosition(const Point2& position);
    void setPosition(float x, float y) { setPosition(Point2{x, y}); }
    const Point2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Point2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Point2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    /// Anchor in fractions of the content size; (0.5, 0.5) is the middle.
    virtual void setAnchorPoint(const Point2& anchor);
    const Point2& getAnchorPoint() const { return anchorPoint_; }
    Point2 getAnchorPointInPoints() const;
    /// When set, the node's origin (not its anchor) sits at its position (layers and scenes do this).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size2& size);
    const Size2& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale; callers that scale unevenly read getScaleX/getScaleY.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    /// Degrees.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    /// Box of the content size in the parent's space.
    Rect2 getBoundingBox() const;

    // --- transforms -------------------------------------------------------
    const Affine2& getNodeToParentTransform() const;
    Affine2 getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    Affine2 getNodeToWorldTransform() const;
    Affine2 getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Point2 convertToNodeSpace(const Point2& worldPoint) const;
    Point2 convertToWorldSpace(const Point2& nodePoint) const;
    /// As above, relative to the anchor point.
    Point2 convertToNodeSpaceAR(const Point2& worldPoint) const;
    Point2 convertToWorldSpaceAR(const Point2& nodePoint) const;

    /// True when an ancestor that clips what it holds (a scroll view's bounds, a clipping
    /// node's stencil) shows nothing of this node at `worldPoint`: a touch there is not on it.
    bool isClippedAt(const Point2& worldPoint) const;

    // --- identity ---------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    /// Opaque pointer the owner can hang on the node; never freed by it.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- look -------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    /// This node and every ancestor are visible (in a running scene or not).
    bool isVisibleWithAncestors() const;

    /// 0..255. With cascading on, children show their own opacity times this one's.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3& color);
    const Color3& getColor() const { return realColor_; }
    const Color3& getDisplayedColor() const { return displayedColor_; }
    /// Off by default: a child keeps its own opacity when the parent fades.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- lifecycle ----------------------------------------------------------
    /// Called when the node joins a running scene; overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions and timers of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ------------------------------------------------------------
    /// Starts `action` on this node (retained by the action manager). Returns it, started or
    /// not (without a scene context nothing runs).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ---------------------------------------------------------
    /// Calls update(dt) every frame while the node is running and not paused.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    /// A keyed timer; repeat counts extra runs after the first (kRepeatForever for endless).
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    /// Pauses actions, timers and event listeners of this node only.
    virtual void pause();
    virtual void resume();

    // --- drawing ------------------------------------------------------------
    /// Walks the subtree in drawing order: children with negative z, self, the rest.
    virtual void visit(Renderer& renderer, const Affine2& parentTransform);
    /// Queues this node's own drawing; `transform` is node-to-world.
    virtual void draw(Renderer& renderer, const Affine2& transform) {}

    /// Counts nodes alive, for leak checks across page changes.
    static long liveNodeCount();

    Node();
    ~Node() override;

protected:
    /// Recomputes displayed opacity from `parentOpacity` and passes it on when cascading.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3& parentColor);
    /// Whether this node hides its descendants at `worldPoint` (never, unless it clips them).
    virtual bool hidesDescendantsAt(const Point2& worldPoint) const { return false; }
    /// Called when the transform changed; subclasses that cache vertices override it.
    virtual void transformDirtied() {}
    /// Called after displayed colour or opacity changed.
    virtual void colorDirtied() {}

    /// The services of the installed scene context; null without one.
    static Scheduler* scheduler();
    static ActionService* actions();
    static ListenerService* listeners();

private:
    void markTransformDirty();
    void detachChild(Node* child, bool cleanup);
    void insertChild(Node* child, int z);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenNeedSort_ = false;

    Point2 position_;
    Point2 anchorPoint_;
    Size2 contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    float skewX_ = 0.f;
    float skewY_ = 0.f;
    bool ignoreAnchorPointForPosition_ = false;
    mutable Affine2 transform_;
    mutable bool transformDirty_ = true;

    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;

    bool visible_ = true;
    bool running_ = false;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3 realColor_;
    Color3 displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
};

}  // namespace engine
