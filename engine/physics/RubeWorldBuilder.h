#pragma once
// The steps that turn checked scene records into Box2D objects. Everything that
// would trip a Box2D assertion is filtered out here, so a strange file costs a
// fixture or a joint, never the process.

#include <memory>
#include <vector>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RubeScene.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

/// A world with the file's settings applied.
std::unique_ptr<b2World> makeWorld(const RubeWorldSettings& settings);

/// A body in `world` with the record's state, fixtures and (for dynamic bodies) mass.
b2Body* addBody(b2World& world, const RubeBody& record, PhysicsLoadReport& report);

/// The joint between two of `bodies` (file order), or null when it cannot be made.
b2Joint* addJoint(b2World& world, const std::vector<b2Body*>& bodies, const RubeJoint& record);

}  // namespace engine
