#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr int kOneByOne = static_cast<int>(EventListener::Type::TouchOneByOne);
constexpr int kAllAtOnce = static_cast<int>(EventListener::Type::TouchAllAtOnce);
constexpr int kKeyboard = static_cast<int>(EventListener::Type::Keyboard);

int typeIndex(EventListener::Type type) { return static_cast<int>(type); }
unsigned typeBit(int type) { return 1u << type; }

}  // namespace

struct EventDispatcher::ActiveTouch {
    int64_t platformId = 0;
    RefPtr<Touch> touch;
    /// In order of claiming; a listener leaves the list when it is unregistered.
    std::vector<EventListenerTouchOneByOne*> claimers;
    /// Swallowed when it began: all-at-once listeners never hear of it.
    bool swallowedAtBegin = false;
    /// The dispatcher was switched off while (or before) it was down.
    bool dropped = false;
};

struct EventDispatcher::TargetEntry {
    Node* node = nullptr;
    std::vector<RefPtr<EventListener>> listeners;  // order of registration
    uint64_t walkStamp = 0;
};

/// The listeners of one event in the order they hear it, frozen when the event starts.
struct EventDispatcher::Order {
    std::vector<EventListener*> byType[EventListener::kTypeCount];
    std::vector<Touch*> unswallowed;
    std::vector<std::shared_ptr<ActiveTouch>> touches;
};

struct EventDispatcher::WalkFrame {
    Node* node;
    std::size_t next;
    bool selfDone;
};

/// Counts nesting, lends each level its own Order, and frees removed listeners at the end.
class EventDispatcher::DispatchScope {
public:
    explicit DispatchScope(EventDispatcher& dispatcher) : dispatcher_(dispatcher)
    {
        auto level = static_cast<std::size_t>(dispatcher_.depth_++);
        if (dispatcher_.orders_.size() <= level) dispatcher_.orders_.push_back(std::make_unique<Order>());
        order_ = dispatcher_.orders_[level].get();
    }
    ~DispatchScope()
    {
        for (auto& list : order_->byType) list.clear();
        order_->unswallowed.clear();
        order_->touches.clear();
        if (--dispatcher_.depth_ == 0) {
            std::vector<RefPtr<EventListener>> freed;
            freed.swap(dispatcher_.graveyard_);
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    Order& order() { return *order_; }

private:
    EventDispatcher& dispatcher_;
    Order* order_;
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Listeners may outlive the dispatcher (their owners retain them); leave them unregistered.
    for (auto& [node, entry] : targets_) {
        for (auto& listener : entry.listeners) {
            listener->registered_ = false;
            listener->node_ = nullptr;
        }
    }
    for (auto& list : fixed_) {
        for (auto& listener : list) {
            listener->registered_ = false;
            listener->fixedPriority_ = 0;
        }
    }
}

// --- registration -------------------------------------------------------------------

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node || listener->registered_) return false;
    listener->registered_ = true;
    listener->paused_ = false;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registrationSequence_ = nextSequence_++;
    TargetEntry& entry = targets_[node];
    entry.node = node;
    entry.listeners.emplace_back(listener);
    int type = typeIndex(listener->type_);
    ++registeredCount_[type];
    ++sceneGraphCount_[type];
    return true;
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority, const Node* shownBy)
{
    if (!listener || priority == 0 || listener->registered_) return false;
    listener->registered_ = true;
    listener->paused_ = false;
    listener->node_ = nullptr;
    listener->shownBy_ = shownBy;
    listener->fixedPriority_ = priority;
    listener->registrationSequence_ = nextSequence_++;
    int type = typeIndex(listener->type_);
    fixed_[type].emplace_back(listener);
    fixedDirty_[type] = true;
    ++registeredCount_[type];
    return true;
}

bool EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || fixedPriority == 0 || !listener->registered_ || listener->fixedPriority_ == 0) return false;
    if (listener->fixedPriority_ != fixedPriority) {
        listener->fixedPriority_ = fixedPriority;
        fixedDirty_[typeIndex(listener->type_)] = true;
    }
    return true;
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener && listener->registered_) unregister(listener);
}

void EventDispatcher::unregister(EventListener* listener)
{
    // The containers may hold the last reference; keep it until the bookkeeping is done
    // (and, inside a dispatch, until the dispatch is over: its frozen order points at it).
    RefPtr<EventListener> hold(listener);
    int type = typeIndex(listener->type_);
    listener->registered_ = false;
    --registeredCount_[type];
    if (type == kOneByOne) {
        auto* oneByOne = static_cast<EventListenerTouchOneByOne*>(listener);
        for (auto& touch : touches_) std::erase(touch->claimers, oneByOne);
    }
    auto same = [listener](const RefPtr<EventListener>& p) { return p.get() == listener; };
    if (listener->fixedPriority_ != 0) {
        std::erase_if(fixed_[type], same);
        fixedDirty_[type] = true;
        listener->shownBy_ = nullptr;
    } else {
        --sceneGraphCount_[type];
        auto it = targets_.find(listener->node_);
        if (it != targets_.end()) {
            std::erase_if(it->second.listeners, same);
            if (it->second.listeners.empty()) targets_.erase(it);
        }
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = 0;
    listener->paused_ = false;
    if (depth_ > 0) graveyard_.push_back(std::move(hold));
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    int index = typeIndex(type);
    std::vector<RefPtr<EventListener>> doomed = fixed_[index];
    for (auto& [node, entry] : targets_) {
        for (auto& listener : entry.listeners) {
            if (listener->type_ == type) doomed.push_back(listener);
        }
    }
    for (auto& listener : doomed) {
        if (listener->registered_) unregister(listener.get());
    }
}

void EventDispatcher::removeAllEventListeners()
{
    for (int type = 0; type < EventListener::kTypeCount; ++type) {
        removeEventListenersForType(static_cast<EventListener::Type>(type));
    }
}

void EventDispatcher::forEachInSubtree(const Node* target, bool recursive, void (EventDispatcher::*action)(const Node*))
{
    if (!target) return;
    (this->*action)(target);
    if (!recursive) return;
    for (const Node* child : target->getChildren()) forEachInSubtree(child, true, action);
}

void EventDispatcher::removeForNode(const Node* target)
{
    if (target == lastRoot_) lastRoot_ = nullptr;
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    std::vector<RefPtr<EventListener>> doomed = it->second.listeners;
    for (auto& listener : doomed) {
        if (listener->registered_ && listener->node_ == target) unregister(listener.get());
    }
}

void EventDispatcher::pauseForNode(const Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& listener : it->second.listeners) listener->paused_ = true;
}

void EventDispatcher::resumeForNode(const Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& listener : it->second.listeners) listener->paused_ = false;
}

void EventDispatcher::removeEventListenersForTarget(const Node* target, bool recursive)
{
    forEachInSubtree(target, recursive, &EventDispatcher::removeForNode);
}

void EventDispatcher::pauseEventListenersForTarget(const Node* target, bool recursive)
{
    forEachInSubtree(target, recursive, &EventDispatcher::pauseForNode);
}

void EventDispatcher::resumeEventListenersForTarget(const Node* target, bool recursive)
{
    forEachInSubtree(target, recursive, &EventDispatcher::resumeForNode);
}

void EventDispatcher::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled) return;
    for (auto& touch : touches_) {
        touch->claimers.clear();
        touch->dropped = true;
    }
}

// --- order --------------------------------------------------------------------------

bool EventDispatcher::isAwake(const EventListener* listener) const
{
    if (!enabled_ || !listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return listener->fixedPriority_ != 0 || (listener->node_ && listener->node_->isRunning());
}

void EventDispatcher::sortFixed(int type)
{
    if (!fixedDirty_[type]) return;
    auto& sorted = fixedSorted_[type];
    sorted.clear();
    for (auto& listener : fixed_[type]) sorted.push_back(listener.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->registrationSequence_ < b->registrationSequence_;
    });
    fixedDirty_[type] = false;
}

void EventDispatcher::buildOrder(unsigned typeMask, Order& order)
{
    bool needScene = false;
    for (int type = 0; type < EventListener::kTypeCount; ++type) {
        if ((typeMask & typeBit(type)) && sceneGraphCount_[type] > 0) needScene = true;
    }
    if (needScene) collectSceneGraph(typeMask);
    for (int type = 0; type < EventListener::kTypeCount; ++type) {
        if (!(typeMask & typeBit(type))) continue;
        sortFixed(type);
        const auto& fixed = fixedSorted_[type];
        auto firstPositive = std::find_if(fixed.begin(), fixed.end(),
                                          [](const EventListener* l) { return l->fixedPriority_ > 0; });
        auto& out = order.byType[type];
        out.assign(fixed.begin(), firstPositive);
        if (needScene) out.insert(out.end(), sceneOrder_[type].begin(), sceneOrder_[type].end());
        out.insert(out.end(), firstPositive, fixed.end());
    }
}

// Walks the trees holding scene-graph listeners in drawing order and lists
// their listeners front-most first. Listeners whose node is not running are
// left out (they would be skipped anyway).
void EventDispatcher::collectSceneGraph(unsigned typeMask)
{
    ++walkStamp_;
    for (int type = 0; type < EventListener::kTypeCount; ++type) {
        sceneOrder_[type].clear();
        sceneReached_[type] = 0;
    }
    if (lastRoot_ && (lastRoot_->getParent() || !lastRoot_->isRunning())) lastRoot_ = nullptr;
    if (lastRoot_) walkRoot(lastRoot_, typeMask);

    bool missing = false;
    for (int type = 0; type < EventListener::kTypeCount; ++type) {
        if ((typeMask & typeBit(type)) && sceneReached_[type] < sceneGraphCount_[type]) missing = true;
    }
    if (!missing) return;
    // Some listeners live under another root (or the running scene changed): find it.
    std::vector<Node*> roots;
    for (auto& [key, entry] : targets_) {
        if (entry.walkStamp == walkStamp_ || !entry.node->isRunning()) continue;
        Node* root = entry.node;
        while (root->getParent()) root = root->getParent();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (Node* root : roots) {
        walkRoot(root, typeMask);
        if (!lastRoot_) lastRoot_ = root;
    }
}

// Same order as Node::visit: children with negative z, the node, the other
// children; invisible subtrees included, because a hidden node decides for
// itself whether it takes touches.
void EventDispatcher::walkRoot(Node* root, unsigned typeMask)
{
    std::size_t begin[EventListener::kTypeCount];
    for (int type = 0; type < EventListener::kTypeCount; ++type) begin[type] = sceneOrder_[type].size();

    walkStack_.clear();
    root->sortAllChildren();
    walkStack_.push_back({root, 0, false});
    while (!walkStack_.empty()) {
        WalkFrame& frame = walkStack_.back();
        const auto& children = frame.node->getChildren();
        if (frame.next < children.size() && (frame.selfDone || children[frame.next]->getLocalZOrder() < 0)) {
            Node* child = children[frame.next++];
            child->sortAllChildren();
            walkStack_.push_back({child, 0, false});  // `frame` is not used after this
            continue;
        }
        if (!frame.selfDone) {
            frame.selfDone = true;
            visitNode(frame.node, typeMask);
            continue;
        }
        walkStack_.pop_back();
    }

    // Drawing order is back to front; hearing order is front to back.
    for (int type = 0; type < EventListener::kTypeCount; ++type) {
        std::reverse(sceneOrder_[type].begin() + static_cast<std::ptrdiff_t>(begin[type]), sceneOrder_[type].end());
    }
}

void EventDispatcher::visitNode(Node* node, unsigned typeMask)
{
    auto it = targets_.find(node);
    if (it == targets_.end()) return;
    TargetEntry& entry = it->second;
    entry.walkStamp = walkStamp_;
    // Pushed last-registered first, so that after the final reversal a node's
    // listeners hear in order of registration.
    for (auto l = entry.listeners.rbegin(); l != entry.listeners.rend(); ++l) {
        int type = typeIndex((*l)->type_);
        if (!(typeMask & typeBit(type))) continue;
        sceneOrder_[type].push_back(l->get());
        ++sceneReached_[type];
    }
}

// --- touches ------------------------------------------------------------------------

int EventDispatcher::lowestFreeTouchId() const
{
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(),
                                [id](const std::shared_ptr<ActiveTouch>& t) { return t->touch->getId() == id; });
        if (!used) return id;
    }
}

void EventDispatcher::cancelStaleTouches(const std::vector<TouchPoint>& points)
{
    // A finger that lands while the platform still reports it down lost its end
    // somewhere; its listeners hear a cancellation before the new touch begins.
    std::vector<TouchPoint> stale;
    for (const TouchPoint& point : points) {
        for (auto& touch : touches_) {
            if (touch->platformId == point.platformId) stale.push_back({point.platformId, touch->touch->getLocation()});
        }
    }
    if (!stale.empty()) dispatchTouchEvent(TouchPhase::Cancelled, stale);
}

void EventDispatcher::resolveTouches(TouchPhase phase, const std::vector<TouchPoint>& points,
                                     std::vector<std::shared_ptr<ActiveTouch>>& out)
{
    auto find = [](const std::vector<std::shared_ptr<ActiveTouch>>& list, int64_t id) {
        return std::find_if(list.begin(), list.end(),
                            [id](const std::shared_ptr<ActiveTouch>& t) { return t->platformId == id; });
    };
    for (const TouchPoint& point : points) {
        if (find(out, point.platformId) != out.end()) continue;  // the same finger twice in one report
        if (phase == TouchPhase::Began) {
            if (find(touches_, point.platformId) != touches_.end() || touches_.size() >= kMaxTouches) continue;
            auto touch = std::make_shared<ActiveTouch>();
            touch->platformId = point.platformId;
            touch->touch = RefPtr<Touch>(new Touch(lowestFreeTouchId(), point.location));
            touch->touch->release();  // RefPtr took its own reference
            touch->dropped = !enabled_;
            touches_.push_back(touch);
            out.push_back(std::move(touch));
        } else {
            auto it = find(touches_, point.platformId);
            if (it == touches_.end()) continue;
            (*it)->touch->moveTo(point.location);
            out.push_back(*it);
        }
    }
}

void EventDispatcher::dispatchTouchEvent(TouchPhase phase, const std::vector<TouchPoint>& points)
{
    if (points.empty()) return;
    if (phase == TouchPhase::Began) cancelStaleTouches(points);
    DispatchScope scope(*this);
    Order& order = scope.order();
    resolveTouches(phase, points, order.touches);
    if (enabled_ && !order.touches.empty()) deliverTouches(phase, order.touches, order);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (auto& touch : order.touches) {
            touch->claimers.clear();
            std::erase(touches_, touch);
        }
    }
}

void EventDispatcher::deliverTouches(TouchPhase phase, std::vector<std::shared_ptr<ActiveTouch>>& touches,
                                     Order& order)
{
    bool began = phase == TouchPhase::Began;
    unsigned mask = 0;
    if (began && registeredCount_[kOneByOne] > 0) mask |= typeBit(kOneByOne);
    if (registeredCount_[kAllAtOnce] > 0) mask |= typeBit(kAllAtOnce);
    if (mask) buildOrder(mask, order);

    EventTouch event(phase);
    for (auto& touch : touches) {
        if (touch->dropped) continue;
        bool swallowed;
        if (began) {
            swallowed = offerTouch(*touch, order.byType[kOneByOne], event);
            touch->swallowedAtBegin = swallowed;
        } else {
            swallowed = deliverToClaimers(*touch, phase, event) || touch->swallowedAtBegin;
        }
        if (!swallowed && !touch->dropped) order.unswallowed.push_back(touch->touch.get());
    }
    if (order.unswallowed.empty()) return;

    event.resetPropagation();
    for (EventListener* listener : order.byType[kAllAtOnce]) {
        if (!isAwake(listener)) continue;
        auto* allAtOnce = static_cast<EventListenerTouchAllAtOnce*>(listener);
        const EventListenerTouchAllAtOnce::Callback* callback = nullptr;
        switch (phase) {
        case TouchPhase::Began: callback = &allAtOnce->onTouchesBegan; break;
        case TouchPhase::Moved: callback = &allAtOnce->onTouchesMoved; break;
        case TouchPhase::Ended: callback = &allAtOnce->onTouchesEnded; break;
        case TouchPhase::Cancelled: callback = &allAtOnce->onTouchesCancelled; break;
        }
        if (!*callback) continue;
        auto call = *callback;  // a callback may replace itself
        call(order.unswallowed, &event);
        if (event.isStopped()) break;
    }
}

bool EventDispatcher::offerTouch(ActiveTouch& touch, const std::vector<EventListener*>& listeners, EventTouch& event)
{
    for (EventListener* listener : listeners) {
        if (touch.dropped) return true;
        if (!isAwake(listener)) continue;
        auto* oneByOne = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!oneByOne->onTouchBegan) continue;
        // A node shows nothing where a clipping ancestor cuts it away, and takes no touch there.
        const Node* shown = oneByOne->node_ ? oneByOne->node_ : oneByOne->shownBy_;
        if (shown && shown->isClippedAt(touch.touch->getLocation())) continue;
        event.resetPropagation();
        auto began = oneByOne->onTouchBegan;  // a callback may replace itself
        bool claimed = began(touch.touch.get(), &event);
        // A listener removed (or a dispatcher switched off) inside the callback claims nothing.
        if (claimed && oneByOne->registered_ && !touch.dropped) {
            touch.claimers.push_back(oneByOne);
            if (oneByOne->isSwallowTouches()) return true;
        }
        if (event.isStopped()) return true;
    }
    return touch.dropped;
}

// Every claimer hears every later phase of its touch, whatever the others do:
// a claimer that missed the end would wait for that finger forever.
bool EventDispatcher::deliverToClaimers(ActiveTouch& touch, TouchPhase phase, EventTouch& event)
{
    if (touch.claimers.empty()) return false;
    bool swallowed = false;
    std::vector<EventListenerTouchOneByOne*> claimers = touch.claimers;
    for (EventListenerTouchOneByOne* listener : claimers) {
        if (touch.dropped) return true;
        if (std::find(touch.claimers.begin(), touch.claimers.end(), listener) == touch.claimers.end()) continue;
        if (!isAwake(listener)) continue;
        const auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                               : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                            : listener->onTouchCancelled;
        event.resetPropagation();
        if (callback) {
            auto call = callback;  // a callback may replace itself
            call(touch.touch.get(), &event);
        }
        if (event.isStopped() || (listener->registered_ && listener->isSwallowTouches())) swallowed = true;
    }
    return swallowed || touch.dropped;
}

// --- keys ---------------------------------------------------------------------------

void EventDispatcher::dispatchKeyEvent(KeyCode key, bool pressed)
{
    if (!enabled_ || registeredCount_[kKeyboard] == 0) return;
    DispatchScope scope(*this);
    Order& order = scope.order();
    buildOrder(typeBit(kKeyboard), order);
    EventKeyboard event(key, pressed);
    for (EventListener* listener : order.byType[kKeyboard]) {
        if (!isAwake(listener)) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
        const auto& callback = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (!callback) continue;
        auto call = callback;  // a callback may replace itself
        call(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
