#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    auto [it, inserted] = elements_.try_emplace(target);
    Element& element = it->second;
    if (inserted) {
        element.target = target;
        element.paused = paused;
        order_.push_back(&element);
    }
    element.actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, std::size_t index)
{
    RefPtr<Action> action = element.actions[index];
    if (!action) return;
    element.actions[index] = nullptr;
    action->stop();
}

void ActionManager::compact(const Node* target)
{
    if (updating_ == target) return;  // the update loop compacts when it is done with this target
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    std::erase_if(it->second.actions, [](const RefPtr<Action>& a) { return !a; });
    if (it->second.actions.empty()) {
        if (inUpdate_) {
            emptiedInUpdate_ = true;  // erased when the frame loop is done
            return;
        }
        std::erase(order_, &it->second);
        Element leaving = std::move(it->second);  // releases the target after the map is consistent
        elements_.erase(it);
    }
}

void ActionManager::removeAllActions()
{
    std::vector<const Node*> targets;
    for (const Element* element : order_) targets.push_back(element->target.get());
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    RefPtr<Node> keepAlive = it->second.target;
    for (std::size_t i = 0; i < it->second.actions.size(); ++i) removeAt(it->second, i);
    compact(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->getOriginalTarget()) return;
    const Node* target = action->getOriginalTarget();
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    RefPtr<Node> keepAlive = it->second.target;
    auto& actions = it->second.actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].get() == action) {
            removeAt(it->second, i);
            break;
        }
    }
    compact(target);
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    RefPtr<Node> keepAlive = it->second.target;
    auto& actions = it->second.actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] && actions[i]->getTag() == tag) {
            removeAt(it->second, i);
            break;
        }
    }
    compact(target);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    RefPtr<Node> keepAlive = it->second.target;
    auto& actions = it->second.actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] && actions[i]->getTag() == tag) removeAt(it->second, i);
    }
    compact(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    auto it = elements_.find(target);
    if (it == elements_.end()) return nullptr;
    for (const auto& action : it->second.actions) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    auto it = elements_.find(target);
    if (it == elements_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.actions.begin(), it->second.actions.end(), [](const auto& a) { return a; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t total = 0;
    for (const auto& [target, element] : elements_) total += getNumberOfRunningActionsInTarget(target);
    return total;
}

void ActionManager::pauseTarget(const Node* target)
{
    auto it = elements_.find(target);
    if (it != elements_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    auto it = elements_.find(target);
    if (it != elements_.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    auto it = elements_.find(target);
    return it != elements_.end() && it->second.paused;
}

void ActionManager::update(float dt)
{
    inUpdate_ = true;
    // Targets that get their first action during this frame start with the next one.
    std::vector<Element*> elements = order_;
    for (Element* element : elements) {
        if (element->paused) continue;
        RefPtr<Node> keepAlive = element->target;
        updating_ = keepAlive.get();
        // Index loop: actions started by a callback are appended and first run next frame.
        std::size_t count = element->actions.size();
        for (std::size_t i = 0; i < count && !element->paused; ++i) {
            RefPtr<Action> action = element->actions[i];
            if (!action) continue;
            action->step(dt);
            if (element->actions[i] == action && action->isDone()) removeAt(*element, i);
        }
        updating_ = nullptr;
        std::erase_if(element->actions, [](const RefPtr<Action>& a) { return !a; });
        if (element->actions.empty()) emptiedInUpdate_ = true;
    }
    inUpdate_ = false;
    if (!emptiedInUpdate_) return;
    emptiedInUpdate_ = false;
    std::vector<const Node*> emptied;
    for (const Element* element : order_) {
        if (element->actions.empty()) emptied.push_back(element->target.get());
    }
    for (const Node* target : emptied) compact(target);
}

}  // namespace engine
