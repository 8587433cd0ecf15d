#include "framework/widgets/ModalTouchPriority.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace dunedig {

namespace {
std::vector<int>& priorities()
{
    static std::vector<int> inUse;
    return inUse;
}

void lift(engine::Node* node, int priority, bool isRoot)
{
    if (!isRoot && dynamic_cast<ModalLayerMarker*>(node)) return;
    if (auto* object = dynamic_cast<VORLA_TouchObject*>(node)) {
        if (object->getPriorityTouch() == 0) object->setPriorityTouch(priority);
    }
    for (engine::Node* child : node->getChildren()) lift(child, priority, false);
}
}  // namespace

int ModalTouchPriority::acquire()
{
    auto& inUse = priorities();
    int priority = kFirstModalPriority;
    if (!inUse.empty()) priority = *std::min_element(inUse.begin(), inUse.end()) - kBandWidth;
    inUse.push_back(priority);
    return priority;
}

void ModalTouchPriority::release(int priority)
{
    auto& inUse = priorities();
    auto it = std::find(inUse.begin(), inUse.end(), priority);
    if (it != inUse.end()) inUse.erase(it);
}

const std::vector<int>& ModalTouchPriority::inUse() { return priorities(); }

void ModalTouchPriority::liftTouchObjects(engine::Node* root, int priority)
{
    if (root) lift(root, priority, true);
}

}  // namespace dunedig
