#include "engine/input/EventDispatcher.h"

namespace engine {

void EventDispatcher::removeEventListenersForTarget(const Node*, bool) {}
void EventDispatcher::pauseEventListenersForTarget(const Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(const Node*, bool) {}

}  // namespace engine
