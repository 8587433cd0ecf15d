#pragma once
// Runs every action of every node, once a frame.
//
// Actions are retained while they run, and so is their target, so a node
// removed without cleanup finishes its actions before it goes. Actions may
// be added or removed from inside another action's callback.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`. `paused` applies when the target has no running actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    /// Removes the first action with `tag` on `target`.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;  // null slots are removed actions, compacted after a step
        bool paused = false;
    };

    void removeAt(Element& element, std::size_t index);
    void compact(const Node* target);

    std::unordered_map<const Node*, Element> elements_;
    std::vector<const Node*> order_;  // targets in order of their first action, for a stable step order
    const Node* updating_ = nullptr;
};

}  // namespace engine
