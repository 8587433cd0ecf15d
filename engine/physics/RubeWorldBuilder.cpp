#include "engine/physics/RubeWorldBuilder.h"

#include <box2d/box2d.h>

#include <cmath>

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

void addCircle(b2Body& body, b2FixtureDef def, const RubeCircle& circle, PhysicsLoadReport& report)
{
    if (!(circle.radius > 0.f)) {
        ++report.fixturesSkipped;
        return;
    }
    b2CircleShape shape;
    shape.m_p = circle.center;
    shape.m_radius = circle.radius;
    def.shape = &shape;
    body.CreateFixture(&def);
}

void addPolygon(b2Body& body, b2FixtureDef def, const RubePolygon& polygon, PhysicsLoadReport& report)
{
    std::vector<b2Vec2> outline = convexOutline(polygon.vertices);
    std::vector<std::vector<b2Vec2>> pieces = splitConvexOutline(outline);
    if (pieces.empty()) {
        ++report.fixturesSkipped;
        return;
    }
    if (pieces.size() > 1) ++report.polygonsSplit;
    for (const std::vector<b2Vec2>& piece : pieces) {
        b2PolygonShape shape;
        shape.Set(piece.data(), static_cast<int32>(piece.size()));
        def.shape = &shape;
        body.CreateFixture(&def);
    }
}

void addChain(b2Body& body, b2FixtureDef def, const RubeChain& chain, PhysicsLoadReport& report)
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
    b2ChainShape shape;
    if (!chain.prevVertex && !chain.nextVertex && points.size() >= 4 && closesOnFirst()) {
        // A loop saved with its first point repeated at the end.
        while (closesOnFirst()) points.pop_back();
        if (points.size() < 3) {
            ++report.fixturesSkipped;
            return;
        }
        shape.CreateLoop(points.data(), static_cast<int32>(points.size()));
    } else if (points.size() >= 2) {
        // Without ghost points the end segments are carried straight on, so they collide as plain edges.
        b2Vec2 prev = chain.prevVertex.value_or(points[0] + (points[0] - points[1]));
        std::size_t n = points.size();
        b2Vec2 next = chain.nextVertex.value_or(points[n - 1] + (points[n - 1] - points[n - 2]));
        shape.CreateChain(points.data(), static_cast<int32>(n), prev, next);
    } else {
        ++report.fixturesSkipped;
        return;
    }
    def.shape = &shape;
    body.CreateFixture(&def);
}

void applyMassData(b2Body& body, const RubeMassData& mass)
{
    if (body.GetType() != b2_dynamicBody || !(mass.mass > 0.f)) return;
    b2MassData data;
    data.mass = mass.mass;
    data.center = mass.center;
    // Box2D takes the inertia about the body origin and needs some left about
    // the centre of mass; without that the body is made not to turn.
    float aboutCentre = mass.inertia - mass.mass * b2Dot(mass.center, mass.center);
    data.I = (std::isfinite(aboutCentre) && aboutCentre > 1.0e-9f) ? mass.inertia : 0.f;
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
    b2Body* body = world.CreateBody(&def);

    for (const RubeFixture& fixture : record.fixtures) {
        b2FixtureDef fixtureDef = fixtureDefFor(fixture);
        if (auto* circle = std::get_if<RubeCircle>(&fixture.shape)) addCircle(*body, fixtureDef, *circle, report);
        else if (auto* polygon = std::get_if<RubePolygon>(&fixture.shape)) addPolygon(*body, fixtureDef, *polygon, report);
        else if (auto* chain = std::get_if<RubeChain>(&fixture.shape)) addChain(*body, fixtureDef, *chain, report);
        else ++report.fixturesSkipped;
    }
    if (record.massData) applyMassData(*body, *record.massData);
    return body;
}

b2Joint* addJoint(b2World& world, const std::vector<b2Body*>& bodies, const RubeJoint& record)
{
    auto bodyAt = [&](int index) -> b2Body* {
        return index >= 0 && static_cast<std::size_t>(index) < bodies.size() ? bodies[std::size_t(index)] : nullptr;
    };
    b2Body* a = bodyAt(record.bodyA);
    b2Body* b = bodyAt(record.bodyB);
    if (!a || !b || a == b) return nullptr;
    if (record.enableLimit && record.lowerLimit > record.upperLimit) return nullptr;

    switch (record.type) {
    case RubeJointType::Revolute: {
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.collideConnected = record.collideConnected;
        def.localAnchorA = record.anchorA;
        def.localAnchorB = record.anchorB;
        def.referenceAngle = record.referenceAngle;
        def.enableLimit = record.enableLimit;
        def.lowerAngle = record.lowerLimit;
        def.upperAngle = record.upperLimit;
        def.enableMotor = record.enableMotor;
        def.motorSpeed = record.motorSpeed;
        def.maxMotorTorque = std::fabs(record.maxMotorTorque);
        return world.CreateJoint(&def);
    }
    case RubeJointType::Distance: {
        b2DistanceJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.collideConnected = record.collideConnected;
        def.localAnchorA = record.anchorA;
        def.localAnchorB = record.anchorB;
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
        b2PrismaticJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.collideConnected = record.collideConnected;
        def.localAnchorA = record.anchorA;
        def.localAnchorB = record.anchorB;
        def.localAxisA = axis;
        def.referenceAngle = record.referenceAngle;
        def.enableLimit = record.enableLimit;
        def.lowerTranslation = record.lowerLimit;
        def.upperTranslation = record.upperLimit;
        def.enableMotor = record.enableMotor;
        def.motorSpeed = record.motorSpeed;
        def.maxMotorForce = std::fabs(record.maxMotorForce);
        return world.CreateJoint(&def);
    }
    case RubeJointType::Weld: {
        b2WeldJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.collideConnected = record.collideConnected;
        def.localAnchorA = record.anchorA;
        def.localAnchorB = record.anchorB;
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
