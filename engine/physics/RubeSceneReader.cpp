#include "engine/physics/RubeSceneReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/BitCast.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Each reader leaves `out` alone when the key is absent (the format's default
// then stands) and returns false only for a value that is present and wrong.

std::optional<float> numberFrom(const Json& value)
{
    double number = 0.0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        auto decoded = decodeRubeHexFloat(value.get_ref<const std::string&>());
        if (!decoded) return std::nullopt;
        number = *decoded;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number) || std::fabs(number) > kRubeMaxMagnitude) return std::nullopt;
    return static_cast<float>(number);
}

const Json* member(const Json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool readFloat(const Json& object, const char* key, float& out)
{
    const Json* value = member(object, key);
    if (!value) return true;
    auto number = numberFrom(*value);
    if (!number) return false;
    out = *number;
    return true;
}

/// As readFloat, for quantities Box2D cannot take negative (density, friction, damping, radius).
bool readNonNegative(const Json& object, const char* key, float& out)
{
    float value = out;
    if (!readFloat(object, key, value) || value < 0.f) return false;
    out = value;
    return true;
}

bool vectorFrom(const Json& value, b2Vec2& out)
{
    if (value.is_number()) {
        // The zero vector is written as a bare 0; any other bare number is not a vector.
        auto number = numberFrom(value);
        if (!number || *number != 0.f) return false;
        out.SetZero();
        return true;
    }
    if (!value.is_object()) return false;
    b2Vec2 v{0.f, 0.f};
    if (!readFloat(value, "x", v.x) || !readFloat(value, "y", v.y)) return false;
    out = v;
    return true;
}

bool readVector(const Json& object, const char* key, b2Vec2& out)
{
    const Json* value = member(object, key);
    return !value || vectorFrom(*value, out);
}

bool readOptionalVector(const Json& object, const char* key, std::optional<b2Vec2>& out)
{
    const Json* value = member(object, key);
    if (!value) return true;
    b2Vec2 v;
    if (!vectorFrom(*value, v)) return false;
    out = v;
    return true;
}

bool readBool(const Json& object, const char* key, bool& out)
{
    const Json* value = member(object, key);
    if (!value) return true;
    if (!value->is_boolean()) return false;
    out = value->get<bool>();
    return true;
}

bool readInteger(const Json& object, const char* key, long min, long max, long& out)
{
    const Json* value = member(object, key);
    if (!value) return true;
    if (!value->is_number()) return false;
    double number = value->get<double>();
    if (!std::isfinite(number) || number != std::floor(number) || number < double(min) || number > double(max))
        return false;
    out = static_cast<long>(number);
    return true;
}

bool readString(const Json& object, const char* key, std::string& out)
{
    const Json* value = member(object, key);
    if (!value) return true;
    if (!value->is_string()) return false;
    out = value->get<std::string>();
    return true;
}

/// {"x": [...], "y": [...]}, both the same length.
bool readVectorArray(const Json& object, const char* key, std::vector<b2Vec2>& out)
{
    const Json* value = member(object, key);
    if (!value) return true;
    if (!value->is_object()) return false;
    const Json* xs = member(*value, "x");
    const Json* ys = member(*value, "y");
    if (!xs && !ys) return true;
    if (!xs || !ys || !xs->is_array() || !ys->is_array() || xs->size() != ys->size()) return false;
    std::vector<b2Vec2> points;
    points.reserve(xs->size());
    for (std::size_t i = 0; i < xs->size(); ++i) {
        auto x = numberFrom((*xs)[i]);
        auto y = numberFrom((*ys)[i]);
        if (!x || !y) return false;
        points.emplace_back(*x, *y);
    }
    out = std::move(points);
    return true;
}

/// The array under `key` (absent means empty); false when it is something else.
bool arrayMember(const Json& object, const char* key, const Json*& out)
{
    out = member(object, key);
    return !out || out->is_array();
}

bool readCircle(const Json& value, RubeCircle& circle)
{
    return value.is_object() && readVector(value, "center", circle.center) && readNonNegative(value, "radius", circle.radius);
}

bool readPolygon(const Json& value, RubePolygon& polygon)
{
    return value.is_object() && readVectorArray(value, "vertices", polygon.vertices);
}

bool readChain(const Json& value, RubeChain& chain)
{
    if (!value.is_object()) return false;
    bool hasPrev = false;
    bool hasNext = false;
    std::optional<b2Vec2> prev;
    std::optional<b2Vec2> next;
    if (!readVectorArray(value, "vertices", chain.vertices) || !readBool(value, "hasPrevVertex", hasPrev) ||
        !readBool(value, "hasNextVertex", hasNext) || !readOptionalVector(value, "prevVertex", prev) ||
        !readOptionalVector(value, "nextVertex", next))
        return false;
    // A ghost vertex counts only when flagged; an absent one flagged present is the zero vector.
    if (hasPrev) chain.prevVertex = prev.value_or(b2Vec2{0.f, 0.f});
    if (hasNext) chain.nextVertex = next.value_or(b2Vec2{0.f, 0.f});
    return true;
}

bool readFixture(const Json& value, RubeFixture& fixture)
{
    if (!value.is_object()) return false;
    long category = fixture.categoryBits;
    long mask = fixture.maskBits;
    long group = fixture.groupIndex;
    if (!readString(value, "name", fixture.name) || !readNonNegative(value, "density", fixture.density) ||
        !readNonNegative(value, "friction", fixture.friction) || !readFloat(value, "restitution", fixture.restitution) ||
        !readBool(value, "sensor", fixture.sensor) || !readInteger(value, "filter-categoryBits", 0, 0xFFFF, category) ||
        !readInteger(value, "filter-maskBits", 0, 0xFFFF, mask) ||
        !readInteger(value, "filter-groupIndex", -32768, 32767, group))
        return false;
    fixture.categoryBits = static_cast<uint16_t>(category);
    fixture.maskBits = static_cast<uint16_t>(mask);
    fixture.groupIndex = static_cast<int16_t>(group);

    // One shape per fixture; should a file carry several, the first kind found wins.
    if (const Json* circle = member(value, "circle")) {
        RubeCircle shape;
        if (!readCircle(*circle, shape)) return false;
        fixture.shape = shape;
    } else if (const Json* polygon = member(value, "polygon")) {
        RubePolygon shape;
        if (!readPolygon(*polygon, shape)) return false;
        fixture.shape = std::move(shape);
    } else if (const Json* chain = member(value, "chain")) {
        RubeChain shape;
        if (!readChain(*chain, shape)) return false;
        fixture.shape = std::move(shape);
    }
    return true;
}

bool readBody(const Json& value, RubeBody& body)
{
    if (!value.is_object()) return false;
    long type = 0;
    if (!readString(value, "name", body.name) || !readInteger(value, "type", 0, 2, type) ||
        !readVector(value, "position", body.position) || !readFloat(value, "angle", body.angle) ||
        !readVector(value, "linearVelocity", body.linearVelocity) ||
        !readFloat(value, "angularVelocity", body.angularVelocity) ||
        !readNonNegative(value, "linearDamping", body.linearDamping) ||
        !readNonNegative(value, "angularDamping", body.angularDamping) ||
        !readFloat(value, "gravityScale", body.gravityScale) || !readBool(value, "fixedRotation", body.fixedRotation) ||
        !readBool(value, "bullet", body.bullet) || !readBool(value, "awake", body.awake) ||
        !readBool(value, "active", body.active))
        return false;
    body.type = static_cast<int>(type);

    if (member(value, "massData-mass") || member(value, "massData-center") || member(value, "massData-I")) {
        RubeMassData mass;
        if (!readFloat(value, "massData-mass", mass.mass) || !readVector(value, "massData-center", mass.center) ||
            !readFloat(value, "massData-I", mass.inertia))
            return false;
        body.massData = mass;
    }

    const Json* fixtures = nullptr;
    if (!arrayMember(value, "fixture", fixtures)) return false;
    if (fixtures) {
        body.fixtures.reserve(fixtures->size());
        for (const Json& item : *fixtures) {
            RubeFixture fixture;
            if (!readFixture(item, fixture)) return false;
            body.fixtures.push_back(std::move(fixture));
        }
    }
    return true;
}

RubeJointType jointTypeNamed(const std::string& name)
{
    if (name == "revolute") return RubeJointType::Revolute;
    if (name == "distance") return RubeJointType::Distance;
    if (name == "prismatic") return RubeJointType::Prismatic;
    if (name == "weld") return RubeJointType::Weld;
    return RubeJointType::Unsupported;
}

bool readJoint(const Json& value, RubeJoint& joint)
{
    if (!value.is_object()) return false;
    long bodyA = -1;
    long bodyB = -1;
    constexpr long kMaxIndex = std::numeric_limits<int>::max();
    if (!readString(value, "type", joint.typeName) || !readString(value, "name", joint.name) ||
        !readInteger(value, "bodyA", -1, kMaxIndex, bodyA) || !readInteger(value, "bodyB", -1, kMaxIndex, bodyB) ||
        !readVector(value, "anchorA", joint.anchorA) || !readVector(value, "anchorB", joint.anchorB) ||
        !readBool(value, "collideBodies", joint.collideConnected) ||
        !readBool(value, "collideConnected", joint.collideConnected) ||
        !readFloat(value, "refAngle", joint.referenceAngle) || !readBool(value, "enableLimit", joint.enableLimit) ||
        !readFloat(value, "lowerLimit", joint.lowerLimit) || !readFloat(value, "upperLimit", joint.upperLimit) ||
        !readBool(value, "enableMotor", joint.enableMotor) || !readFloat(value, "motorSpeed", joint.motorSpeed) ||
        !readFloat(value, "maxMotorTorque", joint.maxMotorTorque) ||
        !readFloat(value, "maxMotorForce", joint.maxMotorForce) || !readVector(value, "localAxisA", joint.localAxisA) ||
        !readFloat(value, "length", joint.length) || !readFloat(value, "frequency", joint.frequency) ||
        !readFloat(value, "dampingRatio", joint.dampingRatio))
        return false;
    joint.type = jointTypeNamed(joint.typeName);
    joint.bodyA = static_cast<int>(bodyA);
    joint.bodyB = static_cast<int>(bodyB);
    return true;
}

bool readWorldSettings(const Json& root, RubeWorldSettings& world)
{
    long velocityIterations = world.velocityIterations;
    long positionIterations = world.positionIterations;
    if (!readVector(root, "gravity", world.gravity) || !readBool(root, "allowSleep", world.allowSleep) ||
        !readBool(root, "autoClearForces", world.autoClearForces) ||
        !readBool(root, "continuousPhysics", world.continuousPhysics) ||
        !readBool(root, "subStepping", world.subStepping) || !readBool(root, "warmStarting", world.warmStarting) ||
        !readInteger(root, "velocityIterations", 0, 10000, velocityIterations) ||
        !readInteger(root, "positionIterations", 0, 10000, positionIterations) ||
        !readFloat(root, "stepsPerSecond", world.stepsPerSecond) || world.stepsPerSecond < 0.f)
        return false;
    world.velocityIterations = static_cast<int>(velocityIterations);
    world.positionIterations = static_cast<int>(positionIterations);
    return true;
}

/// Some JSON object that is not a scene at all (a settings file, say) must not pass for an empty world.
bool looksLikeScene(const Json& root)
{
    static constexpr const char* kWorldKeys[] = {"gravity",         "body",           "joint",
                                                 "allowSleep",      "autoClearForces", "continuousPhysics",
                                                 "subStepping",     "warmStarting",    "velocityIterations",
                                                 "positionIterations", "stepsPerSecond"};
    for (const char* key : kWorldKeys)
        if (root.contains(key)) return true;
    return false;
}

}  // namespace

std::optional<float> decodeRubeHexFloat(std::string_view text)
{
    if (text.size() != 8) return std::nullopt;
    uint32_t bits = 0;
    for (char c : text) {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') digit = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f') digit = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = uint32_t(c - 'A' + 10);
        else return std::nullopt;
        bits = (bits << 4) | digit;
    }
    float value = bitCast<float>(bits);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<RubeScene> readRubeScene(std::string_view jsonText)
{
    Json root = Json::parse(jsonText.begin(), jsonText.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object() || !looksLikeScene(root)) return std::nullopt;

    RubeScene scene;
    if (!readWorldSettings(root, scene.world)) return std::nullopt;

    const Json* bodies = nullptr;
    const Json* joints = nullptr;
    if (!arrayMember(root, "body", bodies) || !arrayMember(root, "joint", joints)) return std::nullopt;
    if (bodies) {
        scene.bodies.reserve(bodies->size());
        for (const Json& item : *bodies) {
            RubeBody body;
            if (!readBody(item, body)) return std::nullopt;
            scene.bodies.push_back(std::move(body));
        }
    }
    if (joints) {
        for (const Json& item : *joints) {
            RubeJoint joint;
            if (!readJoint(item, joint)) return std::nullopt;
            scene.joints.push_back(std::move(joint));
        }
    }
    return scene;
}

}  // namespace engine
