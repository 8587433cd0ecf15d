#pragma once
// What a physics-scene file says, read and checked but not yet turned into a
// Box2D world. Every number here is finite; shapes are as the file gives them
// (outlines are fixed up when the world is built).

#include <box2d/b2_math.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct RubeWorldSettings {
    b2Vec2 gravity{0.f, 0.f};
    bool allowSleep = false;
    bool autoClearForces = false;
    bool continuousPhysics = false;
    bool subStepping = false;
    bool warmStarting = false;
    /// Recorded as the editor saved them; the scene node keeps its own fixed step.
    int velocityIterations = 8;
    int positionIterations = 3;
    float stepsPerSecond = 60.f;
};

struct RubeCircle {
    b2Vec2 center{0.f, 0.f};
    float radius = 0.f;
};

/// Vertices in body space, in the file's order.
struct RubePolygon {
    std::vector<b2Vec2> vertices;
};

struct RubeChain {
    std::vector<b2Vec2> vertices;
    std::optional<b2Vec2> prevVertex;
    std::optional<b2Vec2> nextVertex;
};

struct RubeFixture {
    std::string name;
    float density = 0.f;
    float friction = 0.f;
    float restitution = 0.f;
    bool sensor = false;
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;
    int16_t groupIndex = 0;
    std::variant<std::monostate, RubeCircle, RubePolygon, RubeChain> shape;
};

struct RubeMassData {
    float mass = 0.f;
    b2Vec2 center{0.f, 0.f};
    float inertia = 0.f;
};

struct RubeBody {
    std::string name;
    int type = 0;  // 0 static, 1 kinematic, 2 dynamic (Box2D's b2BodyType order)
    b2Vec2 position{0.f, 0.f};
    float angle = 0.f;
    b2Vec2 linearVelocity{0.f, 0.f};
    float angularVelocity = 0.f;
    float linearDamping = 0.f;
    float angularDamping = 0.f;
    float gravityScale = 1.f;
    bool fixedRotation = false;
    bool bullet = false;
    bool awake = false;
    bool active = true;
    std::optional<RubeMassData> massData;
    std::vector<RubeFixture> fixtures;
};

enum class RubeJointType { Revolute, Distance, Prismatic, Weld, Unsupported };

/// The union of the fields the supported joint kinds read; each kind uses its own.
struct RubeJoint {
    RubeJointType type = RubeJointType::Unsupported;
    std::string typeName;
    std::string name;
    int bodyA = -1;  // index into the body list, in file order
    int bodyB = -1;
    b2Vec2 anchorA{0.f, 0.f};  // body-local
    b2Vec2 anchorB{0.f, 0.f};
    bool collideConnected = false;
    float referenceAngle = 0.f;
    bool enableLimit = false;
    float lowerLimit = 0.f;
    float upperLimit = 0.f;
    bool enableMotor = false;
    float motorSpeed = 0.f;
    float maxMotorTorque = 0.f;
    float maxMotorForce = 0.f;
    b2Vec2 localAxisA{0.f, 0.f};
    float length = 0.f;
    float frequency = 0.f;
    float dampingRatio = 0.f;
};

struct RubeScene {
    RubeWorldSettings world;
    std::vector<RubeBody> bodies;
    std::vector<RubeJoint> joints;
};

}  // namespace engine
