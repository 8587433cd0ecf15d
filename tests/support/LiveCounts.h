#pragma once
// The live-object counters, for checks that a page leaves nothing behind.

#include <ostream>

#include "framework/base/LiveObjects.h"
#include "framework/layers/VORLA_Layer.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace dunedig {
// So that a failed comparison of two counts says what differs.
inline std::ostream& operator<<(std::ostream& out, const LiveObjects& counts)
{
    return out << describeLiveObjects(counts);
}
}  // namespace dunedig

namespace testsupport {

/// Layers made and not yet destroyed.
inline int liveLayers() { return dunedig::VORLA_Layer::addedLayer - dunedig::VORLA_Layer::removedLayer; }

/// Touch objects alive.
inline int liveTouchObjects() { return dunedig::VORLA_TouchObject::staticCounter; }

/// Every counter at once.
inline dunedig::LiveObjects liveObjects() { return dunedig::countLiveObjects(); }

}  // namespace testsupport
