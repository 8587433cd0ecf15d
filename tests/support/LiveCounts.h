#pragma once
// The toolkit's live-object counters, for checks that a page leaves nothing behind.

#include "framework/layers/VORLA_Layer.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace testsupport {

/// Layers made and not yet destroyed.
inline int liveLayers() { return dunedig::VORLA_Layer::addedLayer - dunedig::VORLA_Layer::removedLayer; }

/// Touch objects alive.
inline int liveTouchObjects() { return dunedig::VORLA_TouchObject::staticCounter; }

}  // namespace testsupport
