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

void lift(engine::Node* node, int priority, int previous, bool isRoot)
{
    if (!isRoot && dynamic_cast<ModalLayerMarker*>(node)) return;
    if (auto* object = dynamic_cast<VORLA_TouchObject*>(node)) {
        int own = object->getPriorityTouch();
        if (own == 0 || (previous != 0 && own == previous)) object->setPriorityTouch(priority);
    }
    for (engine::Node* child : node->getChildren()) lift(child, priority, previous, false);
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

void ModalTouchPriority::liftTouchObjects(engine::Node* root, int priority, int previous)
{
    if (root) lift(root, priority, previous, true);
}

}  // namespace dunedig
