#pragma once
// A window onto a larger content node (the container) that the player drags.
//
// The view is a rectangle of `viewSize` points whose lower-left corner sits at
// the node's position. The content offset is the container's position inside
// the view: (0, 0) shows the content's lower-left corner at the view's
// lower-left corner, and dragging the content up raises the offset's y.
//
// Limits: along each axis the offset runs from view − content (scaled by the
// zoom) to 0, so that no gap shows while the content is larger than the view.
// Content smaller than the view has one resting place: its left edge on the
// view's left edge and its top edge on the view's top edge.
//
// Motion: a drag moves the content by the finger's movement along the allowed
// directions; beyond a limit the content follows the finger at kOverscrollDrag
// when bounceable and stops at the limit otherwise. On release the content keeps
// the drag's last speed, which decays by kDecelerationPerFrame every 1/60 s of
// game time until it falls below kStopSpeed; it then springs back inside the
// limits over kBounceSeconds. The view itself never changes the offset along an
// axis it does not scroll, so an owner may shift the content that way.
//
// Touches: the view's own one-by-one listener (scene-graph priority, swallowing)
// claims touches that begin inside the view while it and its ancestors are
// visible and it is running. An owner that wants its own routing turns it off
// with setTouchEnabled(false) and calls the four onTouch handlers itself.
//
// Children added to the view go into the container, so they scroll.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    /// Seconds of setContentOffset(…, true) and setZoomScale(…, true).
    static constexpr float kAnimationSeconds = 0.15f;
    /// Seconds of the spring back inside the limits after a gesture.
    static constexpr float kBounceSeconds = 0.2f;
    /// Power of the ease-out curve of animations and bounces.
    static constexpr float kEaseRate = 2.f;
    /// Factor applied to the release speed every 1/60 s of game time.
    static constexpr float kDecelerationPerFrame = 0.95f;
    /// Extra factor every 1/60 s while a decelerating bounceable content is beyond a limit.
    static constexpr float kOverscrollBrakePerFrame = 0.6f;
    /// Points per second below which a deceleration stops.
    static constexpr float kStopSpeed = 30.f;
    /// Share of the finger's movement the content follows beyond a limit.
    static constexpr float kOverscrollDrag = 0.5f;
    /// A finger that rested this long (seconds) before lifting does not fling.
    static constexpr float kReleaseStillSeconds = 0.1f;

    /// A view of `viewSize` points onto `container` (retained as the only direct
    /// child; its anchor is set to (0, 0)), or onto an empty container of its own
    /// when null. Autoreleased.
    static ScrollView* create(const Size2& viewSize, Node* container = nullptr);
    bool init(const Size2& viewSize, Node* container = nullptr);
    bool init() override { return init(Size2{}, nullptr); }

    ScrollView();
    ~ScrollView() override;

    // --- geometry -----------------------------------------------------------
    /// The visible rectangle's size, in the view's own space; also the node's own
    /// content size, so the parent sees the view's frame in getBoundingBox().
    void setViewSize(const Size2& size);
    const Size2& getViewSize() const { return viewSize_; }

    /// Never null while the view lives.
    Node* getContainer() const { return container_.get(); }
    /// Swaps the content (null is ignored); the new one starts at offset (0, 0).
    void setContainer(Node* container);

    /// Sets the content's (the container's) size, unscaled.
    void setContentSize(const Size2& size) override;
    /// The content's size, not the view's. Through a Node* the view size is seen instead.
    const Size2& getContentSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // --- offset -------------------------------------------------------------
    /// Places the content. With `animated` it eases there over kAnimationSeconds.
    /// When not bounceable the offset is clamped into the limits first. An explicit
    /// offset replaces a running animation; a deceleration or bounce in progress goes
    /// on from the new offset, so a gesture still ends inside the limits.
    void setContentOffset(const Point2& offset, bool animated = false);
    /// Eases to `offset` over `seconds` of game time (at once when seconds ≤ 0).
    void setContentOffsetInDuration(const Point2& offset, float seconds);
    Point2 getContentOffset() const;
    /// The smallest offset along each axis (the content's far end in view).
    Point2 minContainerOffset() const;
    /// The largest offset along each axis (the content's near end in view).
    Point2 maxContainerOffset() const;

    /// On by default: drags and flings may go past the limits and spring back.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    // --- zoom ---------------------------------------------------------------
    /// The container's scale, kept within [min, max] (both 1 until setZoomLimits).
    /// Zooms around the view's centre: the content point there stays there.
    void setZoomScale(float scale, bool animated = false);
    void setZoomScaleInDuration(float scale, float seconds);
    float getZoomScale() const;
    /// With min < max a second finger inside the view pinches. Non-positive or
    /// reversed limits are ignored.
    void setZoomLimits(float minScale, float maxScale);
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }

    // --- state --------------------------------------------------------------
    /// True from a claimed touch's start until its last finger lifts.
    bool isDragging() const { return dragging_; }
    /// True once the content moved during the current (or last) touch.
    bool isTouchMoved() const { return touchMoved_; }
    /// True while a release speed carries the content.
    bool isDecelerating() const { return decelerating_; }
    /// True while an animation or a bounce moves the content.
    bool isAnimating() const { return offsetTween_.active || zoomTween_.active; }

    /// Not retained; see ScrollViewDelegate.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // --- drawing ------------------------------------------------------------
    /// On by default: nothing of the content draws outside the view's rectangle (for a
    /// rotated or skewed view, outside the screen-aligned box around it).
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void visit(Renderer& renderer, const Affine2& parentTransform) override;

    // --- touches ------------------------------------------------------------
    /// Off removes the view's own listener (its tracked fingers are forgotten and the
    /// content settles); on registers a fresh one.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// The view's own listener; null while touch is disabled.
    EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }

    /// Starts tracking `touch` when it lands inside the view, the view is visible and
    /// running and fewer than the fingers it handles are down (one, or two when it can
    /// zoom). True when tracked.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    /// Moves the content with a tracked finger (pinches with two); others are ignored.
    virtual void onTouchMoved(Touch* touch, Event* event);
    /// A tracked finger lifted; the last one flings or settles the content.
    virtual void onTouchEnded(Touch* touch, Event* event);
    /// As onTouchEnded, without the fling.
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Children go to the container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    /// Outside the view's rectangle while clipping to it (the same box visit() scissors).
    bool hidesDescendantsAt(const Point2& worldPoint) const override;

private:
    struct Finger {
        int id = -1;
        Point2 location;  // in the view's space
    };
    struct OffsetTween {
        bool active = false;
        bool settling = false;  // started by the view to bring the content inside
        Point2 from, to;
        float elapsed = 0.f, duration = 0.f;
    };
    struct ZoomTween {
        bool active = false;
        float from = 1.f, to = 1.f;
        float elapsed = 0.f, duration = 0.f;
    };

    bool scrollsX() const { return direction_ != Direction::Vertical; }
    bool scrollsY() const { return direction_ != Direction::Horizontal; }
    bool canZoom() const { return minScale_ < maxScale_; }
    Finger* findFinger(int id);
    Point2 toViewSpace(const Touch& touch) const;

    /// Sets the container's position and tells the delegate when it changed.
    void moveContainerTo(Point2 offset);
    /// Sets the scale keeping `contentPoint` (container space) under `viewPoint` (view space).
    void applyZoom(float scale, Point2 viewPoint, Point2 contentPoint);
    Point2 clampAlongScrollAxes(Point2 offset) const;
    Point2 clampAll(Point2 offset) const;
    /// Brings the content inside the limits, easing when `animated`.
    void settle(bool animated);
    void startOffsetTween(Point2 to, float seconds, bool settling);
    void stopMotion();
    void endGesture(bool fling);
    void dragBy(Point2 delta);
    void pinch();

    void ensureTicking();
    void tick(float dt);
    void stepOffsetTween(float dt);
    void stepZoomTween(float dt);
    void stepDeceleration(float dt);

    Size2 viewSize_;
    RefPtr<Node> container_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    float minScale_ = 1.f;
    float maxScale_ = 1.f;

    bool touchEnabled_ = true;
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool relistenOnEnter_ = false;  // cleanup() took the listener away
    std::vector<Finger> fingers_;
    bool dragging_ = false;
    bool touchMoved_ = false;

    // Speed of the last drag sample: the content's movement over the game time since the
    // sample before (moves in one frame add up).
    Point2 velocity_;
    Point2 sampleDelta_;
    double sampleTime_ = 0.0;
    double sampleInterval_ = 0.0;
    bool decelerating_ = false;

    float pinchStartDistance_ = 0.f;
    float pinchStartScale_ = 1.f;
    Point2 pinchContentPoint_;

    OffsetTween offsetTween_;
    ZoomTween zoomTween_;
};

}  // namespace engine
