#pragma once
// Delivers touches and keys to listeners.
// (Listener kinds, priorities and dispatch are being built; this is the part the node tree needs.)

namespace engine {

class Node;

class EventDispatcher {
public:
    /// Removes the listeners bound to `target` (and, when `recursive`, to its descendants).
    void removeEventListenersForTarget(const Node* target, bool recursive);
    void pauseEventListenersForTarget(const Node* target, bool recursive);
    void resumeEventListenersForTarget(const Node* target, bool recursive);

    /// The application-wide switch: while off, no touch or key event reaches any listener.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace engine
