#pragma once
// Runs every action of every node, once a frame.
//
// Actions are retained while they run, and so is their target. A node removed
// without cleanup keeps its actions, paused, and stays alive until it is added
// again (they resume), cleaned up, or the director goes: re-parenting a moving
// node relies on it. Actions may be added or removed from inside another
// action's callback.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/SceneContext.h"

namespace engine {

class Action;
class Node;

/// The runtime installs it as the scene context's action service.
class ActionManager final : public ActionService {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`. `paused` applies when the target has no running actions yet.
    void addAction(Action* action, Node* target, bool paused) override;
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target) override;
    void removeAction(Action* action) override;
    /// Removes the first action with `tag` on `target`.
    void removeActionByTag(int tag, const Node* target) override;
    void removeAllActionsByTag(int tag, const Node* target) override;
    Action* getActionByTag(int tag, const Node* target) const override;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target) override;
    void resumeTarget(const Node* target) override;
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

    // Elements never move (unordered_map nodes are stable) and are erased only outside update(),
    // so the frame loop walks them by pointer without looking targets up.
    std::unordered_map<const Node*, Element> elements_;
    std::vector<Element*> order_;  // in order of their target's first action, for a stable step order
    const Node* updating_ = nullptr;
    bool inUpdate_ = false;
    bool emptiedInUpdate_ = false;
};

}  // namespace engine
