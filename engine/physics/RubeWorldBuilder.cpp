#include "engine/physics/RubeWorldBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/ConvexOutline.h"

namespace engine {

namespace {

b2FixtureDef fixtureDefFor(const RubeFixture& record)
{
    b2FixtureDef def;
    def.density = record.density;
    def.friction = record.friction;
    def.restitution = record.restitution;
    def.isSensor = record.sensor;
    def.filter.categoryBits = record.categoryBits;
    def.filter.maskBits = record.maskBits;
    def.filter.groupIndex = record.groupIndex;
    return def;
}

/// A fixture whose shape passed the checks, waiting to be added to its body.
struct PreparedFixture {
    std::unique_ptr<b2Shape> shape;
    b2FixtureDef def;
};

void prepareCircle(std::vector<PreparedFixture>& out, const b2FixtureDef& def, const RubeCircle& circle,
                   PhysicsLoadReport& report)
{
    if (!(circle.radius > 0.f)) {
        ++report.fixturesSkipped;
        return;
    }
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = circle.center;
    shape->m_radius = circle.radius;
    out.push_back({std::move(shape), def});
}

void preparePolygon(std::vector<PreparedFixture>& out, const b2FixtureDef& def, const RubePolygon& polygon,
                    PhysicsLoadReport& report)
{
    std::vector<b2Vec2> outline = convexOutline(polygon.vertices);
    std::vector<std::vector<b2Vec2>> pieces = splitConvexOutline(outline);
    if (pieces.empty()) {
        ++report.fixturesSkipped;
        return;
    }
    if (pieces.size() > 1) ++report.polygonsSplit;
    for (const std::vector<b2Vec2>& piece : pieces) {
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(piece.data(), static_cast<int32>(piece.size()));
        out.push_back({std::move(shape), def});
    }
}

void prepareChain(std::vector<PreparedFixture>& out, const b2FixtureDef& def, const RubeChain& chain,
                  PhysicsLoadReport& report)
{
    // Box2D refuses neighbours closer than its linear slop; such points carry no shape anyway.
    constexpr float kMinGap = 1.01f * b2_linearSlop;
    std::vector<b2Vec2> points;
    points.reserve(chain.vertices.size());
    for (const b2Vec2& p : chain.vertices)
        if (points.empty() || b2DistanceSquared(points.back(), p) > kMinGap * kMinGap) points.push_back(p);

    auto closesOnFirst = [&] {
        return points.size() >= 2 && b2DistanceSquared(points.front(), points.back()) <= kMinGap * kMinGap;
    };
    auto shape = std::make_unique<b2ChainShape>();
    if (!chain.prevVertex && !chain.nextVertex && points.size() >= 4 && closesOnFirst()) {
        // A loop saved with its first point repeated at the end.
        while (closesOnFirst()) points.pop_back();
        if (points.size() < 3) {
            ++report.fixturesSkipped;
            return;
        }
        shape->CreateLoop(points.data(), static_cast<int32>(points.size()));
    } else if (points.size() >= 2) {
        // Without ghost points the end segments are carried straight on, so they collide as plain edges.
        b2Vec2 prev = chain.prevVertex.value_or(points[0] + (points[0] - points[1]));
        std::size_t n = points.size();
        b2Vec2 next = chain.nextVertex.value_or(points[n - 1] + (points[n - 1] - points[n - 2]));
        shape->CreateChain(points.data(), static_cast<int32>(n), prev, next);
    } else {
        ++report.fixturesSkipped;
        return;
    }
    out.push_back({std::move(shape), def});
}

// Box2D subtracts m * |centre|^2 from the inertia about the body origin in
// floats and aborts unless something positive is left. A small fixture far
// from its body's origin cancels away to nothing, so demand a margin.
constexpr float kInertiaMargin = 1.0e-5f;

/// Replays the mass sums Box2D makes after each fixture is added; false when
/// one of them would leave too little inertia about the centre of mass.
bool inertiaStaysPositive(const std::vector<PreparedFixture>& fixtures)
{
    float mass = 0.f;
    float inertia = 0.f;
    b2Vec2 weighted{0.f, 0.f};
    for (const PreparedFixture& fixture : fixtures) {
        if (!(fixture.def.density > 0.f)) continue;
        b2MassData data;
        fixture.shape->ComputeMass(&data, fixture.def.density);
        mass += data.mass;
        weighted += data.mass * data.center;
        inertia += data.I;
        if (!std::isfinite(mass) || !std::isfinite(inertia) || !weighted.IsValid()) return false;
        if (!(inertia > 0.f)) continue;
        b2Vec2 center = mass > 0.f ? (1.f / mass) * weighted : weighted;
        float total = mass > 0.f ? mass : 1.f;
        float aboutCentre = inertia - total * b2Dot(center, center);
        if (!(aboutCentre > kInertiaMargin * inertia)) return false;
    }
    return true;
}

void applyMassData(b2Body& body, const RubeMassData& mass)
{
    if (body.GetType() != b2_dynamicBody || !(mass.mass > 0.f)) return;
    b2MassData data;
    data.mass = mass.mass;
    data.center = mass.center;
    // The file's inertia is about the body origin; with too little of it left
    // about the centre of mass the body is made not to turn rather than fed to Box2D.
    float aboutCentre = mass.inertia - mass.mass * b2Dot(mass.center, mass.center);
    data.I = (std::isfinite(aboutCentre) && aboutCentre > kInertiaMargin * mass.inertia) ? mass.inertia : 0.f;
    body.SetMassData(&data);
}

}  // namespace

std::unique_ptr<b2World> makeWorld(const RubeWorldSettings& settings)
{
    auto world = std::make_unique<b2World>(settings.gravity);
    world->SetAllowSleeping(settings.allowSleep);
    world->SetAutoClearForces(settings.autoClearForces);
    world->SetContinuousPhysics(settings.continuousPhysics);
    world->SetSubStepping(settings.subStepping);
    world->SetWarmStarting(settings.warmStarting);
    return world;
}

b2Body* addBody(b2World& world, const RubeBody& record, PhysicsLoadReport& report)
{
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(record.type);
    def.position = record.position;
    def.angle = record.angle;
    def.linearVelocity = record.linearVelocity;
    def.angularVelocity = record.angularVelocity;
    def.linearDamping = record.linearDamping;
    def.angularDamping = record.angularDamping;
    def.gravityScale = record.gravityScale;
    def.fixedRotation = record.fixedRotation;
    def.bullet = record.bullet;
    def.awake = record.awake;
    def.enabled = record.active;
    std::vector<PreparedFixture> fixtures;
    for (const RubeFixture& fixture : record.fixtures) {
        b2FixtureDef fixtureDef = fixtureDefFor(fixture);
        if (auto* circle = std::get_if<RubeCircle>(&fixture.shape)) prepareCircle(fixtures, fixtureDef, *circle, report);
        else if (auto* polygon = std::get_if<RubePolygon>(&fixture.shape)) preparePolygon(fixtures, fixtureDef, *polygon, report);
        else if (auto* chain = std::get_if<RubeChain>(&fixture.shape)) prepareChain(fixtures, fixtureDef, *chain, report);
        else ++report.fixturesSkipped;
    }
    if (def.type == b2_dynamicBody && !def.fixedRotation && !inertiaStaysPositive(fixtures)) {
        def.fixedRotation = true;
        ++report.bodiesKeptFromTurning;
    }

    b2Body* body = world.CreateBody(&def);
    for (PreparedFixture& fixture : fixtures) {
        fixture.def.shape = fixture.shape.get();
        body->CreateFixture(&fixture.def);
    }
    if (record.massData) applyMassData(*body, *record.massData);
    return body;
}

namespace {

/// A joint definition of any kind with what every kind shares: the bodies and their anchors.
template <typename Def>
Def jointDef(b2Body* a, b2Body* b, const RubeJoint& record)
{
    Def def;
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = record.collideConnected;
    def.localAnchorA = record.anchorA;
    def.localAnchorB = record.anchorB;
    return def;
}

}  // namespace

b2Joint* addJoint(b2World& world, const std::vector<b2Body*>& bodies, const RubeJoint& record)
{
    auto bodyAt = [&](int index) -> b2Body* {
        return index >= 0 && static_cast<std::size_t>(index) < bodies.size() ? bodies[std::size_t(index)] : nullptr;
    };
    b2Body* a = bodyAt(record.bodyA);
    b2Body* b = bodyAt(record.bodyB);
    if (!a || !b || a == b) return nullptr;
    if (record.enableLimit && record.lowerLimit > record.upperLimit) return nullptr;
    // Limits that are off are still handed over; keep them in order for Box2D's checks.
    const float lower = std::min(record.lowerLimit, record.upperLimit);
    const float upper = std::max(record.lowerLimit, record.upperLimit);

    switch (record.type) {
    case RubeJointType::Revolute: {
        auto def = jointDef<b2RevoluteJointDef>(a, b, record);
        def.referenceAngle = record.referenceAngle;
        def.enableLimit = record.enableLimit;
        def.lowerAngle = lower;
        def.upperAngle = upper;
        def.enableMotor = record.enableMotor;
        def.motorSpeed = record.motorSpeed;
        def.maxMotorTorque = std::fabs(record.maxMotorTorque);
        return world.CreateJoint(&def);
    }
    case RubeJointType::Distance: {
        auto def = jointDef<b2DistanceJointDef>(a, b, record);
        def.length = record.length;
        if (record.frequency > 0.f) {
            b2LinearStiffness(def.stiffness, def.damping, record.frequency, std::fabs(record.dampingRatio), a, b);
        } else {
            // A distance joint without a spring holds its length rigidly, as the editor shows it.
            def.minLength = record.length;
            def.maxLength = record.length;
        }
        return world.CreateJoint(&def);
    }
    case RubeJointType::Prismatic: {
        b2Vec2 axis = record.localAxisA;
        if (axis.Normalize() < b2_epsilon) return nullptr;
        auto def = jointDef<b2PrismaticJointDef>(a, b, record);
        def.localAxisA = axis;
        def.referenceAngle = record.referenceAngle;
        def.enableLimit = record.enableLimit;
        def.lowerTranslation = lower;
        def.upperTranslation = upper;
        def.enableMotor = record.enableMotor;
        def.motorSpeed = record.motorSpeed;
        def.maxMotorForce = std::fabs(record.maxMotorForce);
        return world.CreateJoint(&def);
    }
    case RubeJointType::Weld: {
        auto def = jointDef<b2WeldJointDef>(a, b, record);
        def.referenceAngle = record.referenceAngle;
        if (record.frequency > 0.f)
            b2AngularStiffness(def.stiffness, def.damping, record.frequency, std::fabs(record.dampingRatio), a, b);
        return world.CreateJoint(&def);
    }
    case RubeJointType::Unsupported:
        break;
    }
    return nullptr;
}

}  // namespace engine
