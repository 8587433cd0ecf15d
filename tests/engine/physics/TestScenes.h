#pragma once
// Small editor-format scenes shared by the physics tests.

#include <string>

namespace physicstest {

/// Gravity -10; a static floor "floor" whose top is y = 0 (20 m wide); a 1 m
/// dynamic box "crate" with its centre at (0, 5); a second "crate" at (3, 5); sleeping allowed.
inline std::string boxOnFloorScene()
{
    return R"({
  "gravity": {"x": 0, "y": -10},
  "allowSleep": true, "autoClearForces": true, "continuousPhysics": true, "warmStarting": true,
  "velocityIterations": 8, "positionIterations": 3, "stepsPerSecond": 60,
  "body": [
    {"name": "floor", "type": 0, "position": 0, "awake": true, "active": true,
     "fixture": [{"name": "floorTop", "friction": 0.6, "density": 1,
                  "polygon": {"vertices": {"x": [-10, 10, 10, -10], "y": [-1, -1, 0, 0]}}}]},
    {"name": "crate", "type": 2, "position": {"x": 0, "y": 5}, "awake": true, "active": true,
     "gravityScale": 1,
     "fixture": [{"name": "crateBox", "density": 1, "friction": 0.6, "restitution": 0,
                  "polygon": {"vertices": {"x": [-0.5, 0.5, 0.5, -0.5], "y": [-0.5, -0.5, 0.5, 0.5]}}}]},
    {"name": "crate", "type": 2, "position": {"x": 3, "y": 5}, "awake": true, "active": true,
     "fixture": [{"density": 1, "circle": {"center": 0, "radius": 0.5}}]}
  ]
})";
}

/// One dynamic body "spinner" at (2, 1), no gravity, turning at 1 rad/s, never sleeping.
inline std::string spinnerScene()
{
    return R"({
  "gravity": 0, "allowSleep": false, "autoClearForces": true,
  "body": [
    {"name": "spinner", "type": 2, "position": {"x": 2, "y": 1}, "angularVelocity": 1,
     "awake": true, "active": true, "gravityScale": 1,
     "fixture": [{"density": 1, "polygon": {"vertices": {"x": [-0.5, 0.5, 0.5, -0.5], "y": [-0.5, -0.5, 0.5, 0.5]}}}]}
  ]
})";
}

}  // namespace physicstest
