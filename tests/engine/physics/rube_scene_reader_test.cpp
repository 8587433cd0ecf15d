#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RubeSceneReader.h"
#include "tests/engine/physics/TestScenes.h"

namespace {

using namespace engine;

TEST(RubeSceneReader, ReadsWorldBodiesAndFixturesWithTheFormatsShortcuts)
{
    // Hex floats: C1200000 = -10, 40A00000 = 5, 3F000000 = 0.5. Zero vectors as 0,
    // missing components as 0, unknown keys (images, custom properties) ignored.
    auto scene = readRubeScene(R"({
      "gravity": {"x": 0, "y": "C1200000"},
      "allowSleep": true, "subStepping": true, "velocityIterations": 10, "stepsPerSecond": 30,
      "image": [{"file": "x.png"}], "metaworld": {"anything": [1, 2, 3]},
      "body": [
        {"name": "a", "type": 2, "position": {"x": 1, "y": "40A00000"}, "angle": 0.25,
         "linearVelocity": {"x": 2}, "angularVelocity": -1, "linearDamping": 0.1,
         "angularDamping": 0.2, "fixedRotation": true, "bullet": true, "awake": true,
         "massData-mass": 3, "massData-center": 0, "massData-I": 4,
         "customProperties": [{"name": "kind", "string": "rock"}],
         "fixture": [
           {"name": "f1", "density": 2, "friction": 0.3, "restitution": 0.4, "sensor": true,
            "filter-categoryBits": 2, "filter-maskBits": 5, "filter-groupIndex": -3,
            "circle": {"center": {"x": "3F000000", "y": 0}, "radius": 1.5}},
           {"polygon": {"vertices": {"x": [0, 1, 0], "y": [0, 0, 1]}}},
           {"chain": {"vertices": {"x": [0, 1, 2], "y": [0, 0, 0]},
                      "hasPrevVertex": true, "prevVertex": {"x": -1, "y": 1}, "nextVertex": {"x": 3, "y": 1}}},
           {"name": "no shape"}
         ]},
        {"type": 0}
      ],
      "joint": [{"type": "revolute", "name": "hinge", "bodyA": 0, "bodyB": 1, "anchorA": 0,
                 "anchorB": {"x": 1, "y": 1}, "enableLimit": true, "lowerLimit": -1, "upperLimit": 1},
                {"type": "rope", "bodyA": 0, "bodyB": 1}]
    })");
    ASSERT_TRUE(scene);

    EXPECT_FLOAT_EQ(scene->world.gravity.y, -10.f);
    EXPECT_TRUE(scene->world.allowSleep);
    EXPECT_TRUE(scene->world.subStepping);
    EXPECT_FALSE(scene->world.warmStarting);  // absent booleans are false
    EXPECT_EQ(scene->world.velocityIterations, 10);
    EXPECT_EQ(scene->world.positionIterations, 3);  // absent: the usual 3
    EXPECT_FLOAT_EQ(scene->world.stepsPerSecond, 30.f);

    ASSERT_EQ(scene->bodies.size(), 2u);
    const RubeBody& a = scene->bodies[0];
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.type, 2);
    EXPECT_FLOAT_EQ(a.position.x, 1.f);
    EXPECT_FLOAT_EQ(a.position.y, 5.f);
    EXPECT_FLOAT_EQ(a.angle, 0.25f);
    EXPECT_FLOAT_EQ(a.linearVelocity.x, 2.f);
    EXPECT_FLOAT_EQ(a.linearVelocity.y, 0.f);
    EXPECT_FLOAT_EQ(a.angularVelocity, -1.f);
    EXPECT_FLOAT_EQ(a.linearDamping, 0.1f);
    EXPECT_FLOAT_EQ(a.angularDamping, 0.2f);
    EXPECT_TRUE(a.fixedRotation);
    EXPECT_TRUE(a.bullet);
    EXPECT_TRUE(a.awake);
    EXPECT_TRUE(a.active);  // absent: the body takes part
    EXPECT_FLOAT_EQ(a.gravityScale, 1.f);
    ASSERT_TRUE(a.massData);
    EXPECT_FLOAT_EQ(a.massData->mass, 3.f);
    EXPECT_FLOAT_EQ(a.massData->inertia, 4.f);

    ASSERT_EQ(a.fixtures.size(), 4u);
    const RubeFixture& f1 = a.fixtures[0];
    EXPECT_EQ(f1.name, "f1");
    EXPECT_FLOAT_EQ(f1.density, 2.f);
    EXPECT_FLOAT_EQ(f1.friction, 0.3f);
    EXPECT_FLOAT_EQ(f1.restitution, 0.4f);
    EXPECT_TRUE(f1.sensor);
    EXPECT_EQ(f1.categoryBits, 2);
    EXPECT_EQ(f1.maskBits, 5);
    EXPECT_EQ(f1.groupIndex, -3);
    const auto* circle = std::get_if<RubeCircle>(&f1.shape);
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle->center.x, 0.5f);
    EXPECT_FLOAT_EQ(circle->radius, 1.5f);

    const auto* polygon = std::get_if<RubePolygon>(&a.fixtures[1].shape);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->vertices.size(), 3u);
    EXPECT_EQ(a.fixtures[1].categoryBits, 1);  // absent filter: collide with everything
    EXPECT_EQ(a.fixtures[1].maskBits, 0xFFFF);

    const auto* chain = std::get_if<RubeChain>(&a.fixtures[2].shape);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->vertices.size(), 3u);
    ASSERT_TRUE(chain->prevVertex);
    EXPECT_FLOAT_EQ(chain->prevVertex->x, -1.f);
    EXPECT_FALSE(chain->nextVertex);  // given but not flagged

    EXPECT_TRUE(std::holds_alternative<std::monostate>(a.fixtures[3].shape));

    const RubeBody& b = scene->bodies[1];
    EXPECT_EQ(b.name, "");
    EXPECT_EQ(b.type, 0);
    EXPECT_FALSE(b.massData);

    ASSERT_EQ(scene->joints.size(), 2u);
    EXPECT_EQ(scene->joints[0].type, RubeJointType::Revolute);
    EXPECT_EQ(scene->joints[0].bodyB, 1);
    EXPECT_FLOAT_EQ(scene->joints[0].anchorB.y, 1.f);
    EXPECT_FLOAT_EQ(scene->joints[0].lowerLimit, -1.f);
    EXPECT_EQ(scene->joints[1].type, RubeJointType::Unsupported);
    EXPECT_EQ(scene->joints[1].typeName, "rope");
}

TEST(RubeSceneReader, HexFloatsAreEightDigitsOfAFiniteFloat)
{
    EXPECT_EQ(decodeRubeHexFloat("3F800000"), 1.f);
    EXPECT_EQ(decodeRubeHexFloat("c1200000"), -10.f);
    EXPECT_EQ(decodeRubeHexFloat("00000000"), 0.f);
    for (const char* bad : {"", "3F80000", "3F8000000", "3F80000G", "7F800000", "FF800000", "7FC00000", "0x3F8000"})
        EXPECT_FALSE(decodeRubeHexFloat(bad)) << bad;
}

TEST(RubeSceneReader, BrokenOrMalformedTextGivesNoScene)
{
    const std::string good = physicstest::boxOnFloorScene();
    ASSERT_TRUE(readRubeScene(good));

    auto withBody = [](const std::string& body) { return R"({"gravity": 0, "body": [)" + body + "]}"; };
    auto withFixture = [&](const std::string& fixture) {
        return withBody(R"({"type": 2, "fixture": [)" + fixture + "]}");
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"whitespace", "  \n "},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\x00\x01\xff", 11)},
        {"not an object", "[1, 2, 3]"},
        {"bare number", "42"},
        {"an object that is no scene", R"({"volume": 3, "language": "it"})"},
        {"NaN literal", R"({"gravity": {"x": NaN, "y": 0}})"},
        {"overflowing number", R"({"gravity": {"x": 0, "y": -1e999}})"},
        {"NaN as hex", withBody(R"({"position": {"x": "7FC00000", "y": 0}})")},
        {"infinity as hex", withBody(R"({"angle": "7F800000"})")},
        {"beyond any sane size", withBody(R"({"position": {"x": 1e30, "y": 0}})")},
        {"position as text", withBody(R"({"position": "left"})")},
        {"position as array", withBody(R"({"position": [1, 2]})")},
        {"position as a non-zero number", withBody(R"({"position": 3})")},
        {"component as text", withBody(R"({"position": {"x": "abc", "y": 0}})")},
        {"component as null", withBody(R"({"position": {"x": null, "y": 0}})")},
        {"body type out of range", withBody(R"({"type": 3})")},
        {"body type fractional", withBody(R"({"type": 1.5})")},
        {"flag as number", withBody(R"({"awake": 1})")},
        {"name as number", withBody(R"({"name": 7})")},
        {"body not an object", withBody("12")},
        {"body list not a list", R"({"gravity": 0, "body": {"name": "x"}})"},
        {"fixture list not a list", withBody(R"({"fixture": {}})")},
        {"negative density", withFixture(R"({"density": -1})")},
        {"negative damping", withBody(R"({"linearDamping": -0.5})")},
        {"mask beyond 16 bits", withFixture(R"({"filter-maskBits": 65536})")},
        {"vertex lists of different lengths", withFixture(R"({"polygon": {"vertices": {"x": [0, 1, 0], "y": [0, 1]}}})")},
        {"vertex that is not a number", withFixture(R"({"polygon": {"vertices": {"x": [0, 1, "q"], "y": [0, 1, 1]}}})")},
        {"circle without object", withFixture(R"({"circle": 1})")},
        {"joint body index as text", R"({"gravity": 0, "joint": [{"type": "weld", "bodyA": "0"}]})"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const auto& [label, text] : cases) EXPECT_FALSE(readRubeScene(text)) << label;
}

}  // namespace
