#pragma once
// Base of the touch and key listeners the event dispatcher calls.
//
// A listener is registered with at most one place at a time: either bound to
// a node (scene-graph priority: the front-most drawn node hears first) or
// with a fixed, non-zero priority. The dispatcher retains it while it is
// registered. A bound node is held weakly: the node removes its listeners
// when it is cleaned up or dies.

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };
    static constexpr int kTypeCount = 3;

    Type getType() const { return type_; }

    /// A disabled listener is skipped by dispatch but keeps its registration and its claimed touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool isRegistered() const { return registered_; }
    /// Set by pauseEventListenersForTarget (and so by the node leaving the running scene).
    bool isPaused() const { return paused_; }
    /// The node of a scene-graph registration; null for fixed priority or when unregistered.
    Node* getSceneGraphNode() const { return node_; }
    /// The fixed priority; 0 for a scene-graph registration or when unregistered.
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    const Node* shownBy_ = nullptr;  // of a fixed-priority registration
    int fixedPriority_ = 0;
    uint64_t registrationSequence_ = 0;
};

}  // namespace engine
