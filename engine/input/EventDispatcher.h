#pragma once
// Delivers touches and keys to listeners, in priority order.
//
// Order for every event: fixed negative priorities (ascending), then
// scene-graph listeners (front-most drawn node first, recomputed from the
// tree at each event, so z-order changes apply at once), then fixed positive
// priorities (ascending). Equal places go by order of registration.
//
// A touch goes first to the one-by-one listeners, except those whose node a
// clipping ancestor cuts away at the touch (Node::isClippedAt). One whose onTouchBegan
// returns true claims it; only claimers hear its moves, end and
// cancellation, and every claimer hears them. A claim by a swallowing
// listener (or a stopPropagation) ends the offer: later listeners, one-by-one
// or all-at-once, never see that touch. The all-at-once listeners then get
// the touches of the event that were not swallowed.
//
// Callbacks may add and remove listeners, delete nodes and dispatch again:
// additions are heard from the next event on, removed listeners are not
// called again, and the dispatcher keeps a removed listener alive until the
// outermost dispatch returns.
//
// The director's dispatcher is the one nodes report to (pause, resume,
// cleanup, death); only that one may hold scene-graph listeners.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/SceneContext.h"

namespace engine {

class Node;
class Touch;

/// One finger as the platform reports it: its own id (any value, stable while the
/// finger is down) and its location in window pixels, y up.
struct TouchPoint {
    int64_t platformId = 0;
    Point2 location;
};

/// The runtime installs it as the scene context's listener service.
class EventDispatcher final : public ListenerService {
public:
    /// Fingers beyond this many at once are ignored (their later events too).
    static constexpr std::size_t kMaxTouches = 16;

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration -------------------------------------------------------
    /// Binds `listener` to `node` (held weakly). It hears events only while the node is
    /// running and not paused. False (nothing done) for null arguments or a listener
    /// that is registered already.
    bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) override;
    /// Negative priorities hear before every scene-graph listener, positive ones after.
    /// False for priority 0, a null or an already registered listener. `shownBy` (held
    /// weakly: unregister before it dies) is the node whose clipping ancestors decide where
    /// the listener is offered touches, as a scene-graph listener's own node does.
    bool addEventListenerWithFixedPriority(EventListener* listener, int priority, const Node* shownBy = nullptr);
    /// Moves a fixed-priority listener; false (nothing done) for 0, a scene-graph or an
    /// unregistered listener.
    bool setPriority(EventListener* listener, int fixedPriority);
    /// Unregisters the listener and drops its claims on touches in progress.
    void removeEventListener(EventListener* listener) override;
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    /// Removes the listeners bound to `target` (and, when `recursive`, to its descendants).
    void removeEventListenersForTarget(const Node* target, bool recursive) override;
    /// A paused listener keeps its registration and its claims but hears nothing until resumed.
    void pauseEventListenersForTarget(const Node* target, bool recursive) override;
    void resumeEventListenersForTarget(const Node* target, bool recursive) override;

    /// The application-wide switch: while off, no touch or key event reaches any listener.
    /// Switching off drops every touch in progress: no listener hears of it again, not even
    /// its end, and it stays dropped after switching on until the finger lifts.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // --- dispatch (called by the platform) ---------------------------------
    /// Reports fingers that landed, moved, lifted or were cancelled by the system.
    /// Unknown ids in moves and ends are ignored; a Began for an id still down cancels
    /// the old touch first.
    void dispatchTouchEvent(TouchPhase phase, const std::vector<TouchPoint>& points);
    void dispatchTouchEvent(TouchPhase phase, const TouchPoint& point)
    {
        dispatchTouchEvent(phase, std::vector<TouchPoint>{point});
    }
    void dispatchKeyEvent(KeyCode key, bool pressed);

    /// Fingers down now (dropped ones included).
    std::size_t getActiveTouchCount() const { return touches_.size(); }

private:
    struct ActiveTouch;
    struct TargetEntry;
    struct Order;
    struct WalkFrame;
    class DispatchScope;

    bool isAwake(const EventListener* listener) const;
    void unregister(EventListener* listener);
    void forEachInSubtree(const Node* target, bool recursive, void (EventDispatcher::*action)(const Node*));
    void removeForNode(const Node* target);
    void pauseForNode(const Node* target);
    void resumeForNode(const Node* target);

    void buildOrder(unsigned typeMask, Order& order);
    void collectSceneGraph(unsigned typeMask);
    void walkRoot(Node* root, unsigned typeMask);
    void visitNode(Node* node, unsigned typeMask);
    void sortFixed(int type);

    void cancelStaleTouches(const std::vector<TouchPoint>& points);
    void resolveTouches(TouchPhase phase, const std::vector<TouchPoint>& points,
                        std::vector<std::shared_ptr<ActiveTouch>>& out);
    void deliverTouches(TouchPhase phase, std::vector<std::shared_ptr<ActiveTouch>>& touches, Order& order);
    bool offerTouch(ActiveTouch& touch, const std::vector<EventListener*>& listeners, EventTouch& event);
    bool deliverToClaimers(ActiveTouch& touch, TouchPhase phase, EventTouch& event);
    int lowestFreeTouchId() const;

    bool enabled_ = true;
    int depth_ = 0;
    uint64_t nextSequence_ = 1;
    uint64_t walkStamp_ = 0;

    std::unordered_map<const Node*, TargetEntry> targets_;
    std::vector<RefPtr<EventListener>> fixed_[EventListener::kTypeCount];
    std::vector<EventListener*> fixedSorted_[EventListener::kTypeCount];
    bool fixedDirty_[EventListener::kTypeCount] = {};
    int registeredCount_[EventListener::kTypeCount] = {};
    int sceneGraphCount_[EventListener::kTypeCount] = {};

    // Scene-graph walk scratch; the root found last time is tried first (cleared when it dies).
    Node* lastRoot_ = nullptr;
    std::vector<EventListener*> sceneOrder_[EventListener::kTypeCount];
    int sceneReached_[EventListener::kTypeCount] = {};
    std::vector<WalkFrame> walkStack_;

    std::vector<std::unique_ptr<Order>> orders_;  // one per dispatch depth
    std::vector<RefPtr<EventListener>> graveyard_;
    std::vector<std::shared_ptr<ActiveTouch>> touches_;
};

}  // namespace engine
