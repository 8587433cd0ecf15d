#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/physics/PhysicsScene.h"
#include "tests/engine/physics/TestScenes.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace engine;

std::unique_ptr<PhysicsScene> load(const std::string& text, Point2 origin = {0, 0}, float scale = 1.f)
{
    return PhysicsScene::loadFromText(text, origin, scale);
}

TEST(PhysicsScene, DynamicBoxFallsOntoTheFloorAndComesToRest)
{
    auto scene = load(physicstest::boxOnFloorScene());
    ASSERT_TRUE(scene);
    b2Body* crate = scene->getBodyByName("crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(crate->GetPosition().y, 5.f);

    for (int i = 0; i < 5 * 60; ++i) scene->getWorld()->Step(1.f / 60.f, 8, 3);

    // Resting on the floor top (y = 0) with its half-height of 0.5, give or take the contact slop.
    EXPECT_NEAR(crate->GetPosition().x, 0.f, 0.02f);
    EXPECT_NEAR(crate->GetPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(std::remainder(crate->GetAngle(), b2_pi / 2), 0.f, 0.01f);
    EXPECT_TRUE(!crate->IsAwake() || crate->GetLinearVelocity().Length() < 0.01f);
    EXPECT_GT(crate->GetMass(), 0.99f);  // 1 m x 1 m at density 1
}

TEST(PhysicsScene, FindsBodiesByNameInFileOrder)
{
    auto scene = load(physicstest::boxOnFloorScene());
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getBodies().size(), 3u);
    EXPECT_EQ(scene->getBodyName(scene->getBodies()[0]), "floor");
    EXPECT_EQ(scene->getBodies()[0]->GetType(), b2_staticBody);

    std::vector<b2Body*> crates = scene->getBodiesByName("crate");
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(scene->getBodyByName("crate"), crates[0]);
    EXPECT_FLOAT_EQ(crates[0]->GetPosition().x, 0.f);
    EXPECT_FLOAT_EQ(crates[1]->GetPosition().x, 3.f);
    EXPECT_EQ(scene->getBodyByName("nobody"), nullptr);
    EXPECT_TRUE(scene->getBodiesByName("").empty());

    EXPECT_TRUE(scene->destroyBody(crates[0]));
    EXPECT_EQ(scene->getBodyByName("crate"), crates[1]);
    EXPECT_EQ(scene->getWorld()->GetBodyCount(), 2);
    EXPECT_FALSE(scene->destroyBody(nullptr));
}

TEST(PhysicsScene, ScreenAndWorldConversionsFollowOffsetAndScaleBothWays)
{
    // The pyramid page: the world's origin at the bottom middle of a 1024 x 768 screen, 6 m high.
    auto scene = load(physicstest::boxOnFloorScene(), {512, 0}, 768.f / 6.f);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getOriginOnScreen(), Point2(512, 0));
    EXPECT_FLOAT_EQ(scene->getPointsPerMetre(), 128.f);

    EXPECT_TRUE(scene->worldToScreen({1, 2}).fuzzyEquals({640, 256}, 1e-3f));
    b2Vec2 corner = scene->screenToWorld({0, 768});
    EXPECT_FLOAT_EQ(corner.x, -4.f);
    EXPECT_FLOAT_EQ(corner.y, 6.f);
    for (Point2 p : {Point2{0, 0}, Point2{1023.5f, 767.25f}, Point2{-40, 1200}, Point2{512, 76.8f}})
        EXPECT_TRUE(scene->worldToScreen(scene->screenToWorld(p)).fuzzyEquals(p, 1e-3f)) << p.x << "," << p.y;

    // The bodies stay where the file puts them; only the mapping moves.
    EXPECT_FLOAT_EQ(scene->getBodyByName("crate")->GetPosition().y, 5.f);
}

TEST(PhysicsScene, UnusableMappingsGiveNoWorld)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::string text = physicstest::boxOnFloorScene();
    for (float scale : {0.f, -10.f, nan, inf}) EXPECT_FALSE(load(text, {0, 0}, scale)) << scale;
    EXPECT_FALSE(load(text, {nan, 0}, 1.f));
    EXPECT_FALSE(load(text, {0, inf}, 1.f));
}

TEST(PhysicsScene, AppliesWorldSettingsAndMassDataAndRecordsTheRest)
{
    auto scene = load(R"({
      "gravity": {"x": 1, "y": -9.8}, "allowSleep": false, "autoClearForces": false,
      "continuousPhysics": false, "subStepping": true, "warmStarting": false,
      "velocityIterations": 12, "positionIterations": 6, "stepsPerSecond": 120,
      "body": [
        {"name": "heavy", "type": 2, "awake": true, "massData-mass": 5, "massData-center": {"x": 0.1, "y": 0},
         "massData-I": 2, "fixture": [{"density": 1, "circle": {"center": 0, "radius": 0.5}}]},
        {"name": "bogus inertia", "type": 2, "massData-mass": 5, "massData-center": {"x": 1, "y": 0},
         "massData-I": 1, "fixture": [{"density": 1, "circle": {"center": 0, "radius": 0.5}}]},
        {"name": "asleep and off", "type": 1, "awake": false, "active": false, "bullet": true, "fixedRotation": true,
         "gravityScale": 0.5, "linearVelocity": {"x": 1, "y": 2}, "angle": 0.5}
      ]})");
    ASSERT_TRUE(scene);
    b2World* world = scene->getWorld();
    EXPECT_FLOAT_EQ(world->GetGravity().x, 1.f);
    EXPECT_FALSE(world->GetAllowSleeping());
    EXPECT_FALSE(world->GetAutoClearForces());
    EXPECT_FALSE(world->GetContinuousPhysics());
    EXPECT_TRUE(world->GetSubStepping());
    EXPECT_FALSE(world->GetWarmStarting());
    EXPECT_EQ(scene->getSettings().velocityIterations, 12);
    EXPECT_EQ(scene->getSettings().positionIterations, 6);
    EXPECT_FLOAT_EQ(scene->getSettings().stepsPerSecond, 120.f);

    b2Body* heavy = scene->getBodyByName("heavy");
    EXPECT_FLOAT_EQ(heavy->GetMass(), 5.f);
    EXPECT_FLOAT_EQ(heavy->GetLocalCenter().x, 0.1f);
    EXPECT_NEAR(heavy->GetInertia(), 2.f, 1e-4f);

    // Less inertia than the offset centre alone implies: the body is kept from turning instead of blowing up.
    b2Body* bogus = scene->getBodyByName("bogus inertia");
    EXPECT_FLOAT_EQ(bogus->GetMass(), 5.f);
    for (int i = 0; i < 60; ++i) world->Step(1.f / 60.f, 8, 3);
    EXPECT_TRUE(std::isfinite(bogus->GetPosition().x) && std::isfinite(bogus->GetAngle()));

    b2Body* off = scene->getBodyByName("asleep and off");
    EXPECT_EQ(off->GetType(), b2_kinematicBody);
    EXPECT_FALSE(off->IsEnabled());
    EXPECT_TRUE(off->IsBullet());
    EXPECT_TRUE(off->IsFixedRotation());
    EXPECT_FLOAT_EQ(off->GetGravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(off->GetAngle(), 0.5f);
}

TEST(PhysicsScene, OddShapesAreFixedUpSplitOrSkippedAndJointsJoinOrAreCounted)
{
    // A 12-corner polygon (split in two), a triangle given clockwise (hulled), a collinear
    // polygon, a zero circle and a shapeless fixture (skipped), an open chain and a closed loop.
    std::string twelve_x, twelve_y;
    for (int i = 0; i < 12; ++i) {
        float a = 2.f * b2_pi * float(i) / 12.f;
        twelve_x += (i ? "," : "") + std::to_string(std::cos(a));
        twelve_y += (i ? "," : "") + std::to_string(std::sin(a));
    }
    auto scene = load(R"({"gravity": 0, "body": [
      {"name": "shapes", "type": 2, "fixture": [
        {"polygon": {"vertices": {"x": [)" + twelve_x + "], \"y\": [" + twelve_y + R"(]}}},
        {"polygon": {"vertices": {"x": [0, 0, 1], "y": [0, 1, 0]}}},
        {"polygon": {"vertices": {"x": [0, 1, 2], "y": [0, 1, 2]}}},
        {"circle": {"center": 0, "radius": 0}},
        {"name": "nothing"}
      ]},
      {"name": "ground", "type": 0, "fixture": [
        {"chain": {"vertices": {"x": [-5, 0, 5], "y": [0, -1, 0]}}},
        {"chain": {"vertices": {"x": [0, 1, 1, 0, 0], "y": [0, 0, 1, 1, 0]}}},
        {"chain": {"vertices": {"x": [0, 0.001], "y": [0, 0]}}}
      ]}],
      "joint": [
        {"type": "revolute", "bodyA": 0, "bodyB": 1, "enableLimit": true, "lowerLimit": -0.5, "upperLimit": 0.5},
        {"type": "distance", "bodyA": 0, "bodyB": 1, "length": 2},
        {"type": "prismatic", "bodyA": 0, "bodyB": 1, "localAxisA": {"x": 0, "y": 3}},
        {"type": "weld", "bodyA": 0, "bodyB": 1, "frequency": 4, "dampingRatio": 0.5},
        {"type": "wheel", "bodyA": 0, "bodyB": 1},
        {"type": "revolute", "bodyA": 0, "bodyB": 7},
        {"type": "revolute", "bodyA": 1, "bodyB": 1},
        {"type": "prismatic", "bodyA": 0, "bodyB": 1},
        {"type": "revolute", "bodyA": 0, "bodyB": 1, "enableLimit": true, "lowerLimit": 1, "upperLimit": -1}
      ]})");
    ASSERT_TRUE(scene);

    int polygons = 0;
    for (b2Fixture* f = scene->getBodyByName("shapes")->GetFixtureList(); f; f = f->GetNext()) {
        ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
        ++polygons;
    }
    EXPECT_EQ(polygons, 3);  // two halves of the 12-gon and the triangle
    int chains = 0;
    for (b2Fixture* f = scene->getBodyByName("ground")->GetFixtureList(); f; f = f->GetNext()) {
        ASSERT_EQ(f->GetType(), b2Shape::e_chain);
        ++chains;
    }
    EXPECT_EQ(chains, 2);
    EXPECT_EQ(scene->getLoadReport().polygonsSplit, 1);
    EXPECT_EQ(scene->getLoadReport().fixturesSkipped, 4);  // collinear, zero circle, shapeless, too-short chain
    EXPECT_EQ(scene->getWorld()->GetJointCount(), 4);
    EXPECT_EQ(scene->getLoadReport().jointsSkipped, 5);

    for (int i = 0; i < 30; ++i) scene->getWorld()->Step(1.f / 60.f, 8, 3);
    EXPECT_TRUE(std::isfinite(scene->getBodyByName("shapes")->GetPosition().x));
}

TEST(PhysicsScene, FixturesFarFromTheirBodysOriginDoNotAbortBox2D)
{
    // Box2D's float sums leave such bodies no inertia about their centre and it
    // aborts; they load kept from turning instead. A normal body next to them is left alone.
    auto scene = load(R"({"gravity": {"x": 0, "y": -10}, "body": [
      {"name": "speck", "type": 2, "fixture": [{"density": 1, "circle": {"center": {"x": 1, "y": 0}, "radius": 1e-6}}]},
      {"name": "far tile", "type": 2, "awake": true, "fixture": [{"density": 1,
        "polygon": {"vertices": {"x": [10000, 10000.1, 10000.1, 10000], "y": [0, 0, 0.1, 0.1]}}}]},
      {"name": "plain", "type": 2, "fixture": [{"density": 1, "circle": {"center": {"x": 1, "y": 0}, "radius": 0.5}}]}
    ]})");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getLoadReport().bodiesKeptFromTurning, 2);
    EXPECT_TRUE(scene->getBodyByName("speck")->IsFixedRotation());
    EXPECT_TRUE(scene->getBodyByName("far tile")->IsFixedRotation());
    EXPECT_FALSE(scene->getBodyByName("plain")->IsFixedRotation());
    for (int i = 0; i < 60; ++i) scene->getWorld()->Step(1.f / 60.f, 8, 3);
    EXPECT_LT(scene->getBodyByName("far tile")->GetPosition().y, 0.f);
}

class PhysicsSceneFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    testsupport::TempDir dir;
};

TEST_F(PhysicsSceneFiles, BrokenFilesGiveNoWorld)
{
    const std::string good = physicstest::boxOnFloorScene();
    ASSERT_TRUE(PhysicsScene::loadFromFile(write("good.json", good), {0, 0}, 1.f));

    std::string nonNumeric = good;
    nonNumeric.replace(nonNumeric.find(R"({"x": 0, "y": 5})"), 16, R"({"x": 0, "y": "five"})");
    std::string notANumber = good;
    notANumber.replace(notANumber.find(R"({"x": 0, "y": 5})"), 16, R"({"x": 0, "y": "7FC00000"})");

    EXPECT_FALSE(PhysicsScene::loadFromFile((dir.path() / "missing.json").string(), {0, 0}, 1.f));
    EXPECT_FALSE(PhysicsScene::loadFromFile("no_such_scene.json", {0, 0}, 1.f));
    EXPECT_FALSE(PhysicsScene::loadFromFile(dir.path().string(), {0, 0}, 1.f));  // a folder
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 20)},
        {"garbage", std::string("\0\x13\xfe\xff garbage \x7f", 14)},
        {"non-numeric position", nonNumeric},
        {"NaN position", notANumber},
    };
    for (const auto& [label, bytes] : cases)
        EXPECT_FALSE(PhysicsScene::loadFromFile(write(std::string(label) + ".json", bytes), {0, 0}, 1.f)) << label;
}

TEST(PhysicsSceneAsset, PyramidSceneHasItsFloor)
{
    FileUtils& files = FileUtils::getInstance();
    files.setAssetRoot(DUNEDIG_ASSETS_DIR);
    if (!files.isFileExist("Piramide.json")) {
        files.setAssetRoot("");
        FAIL() << "the asset pack has no data/Piramide.json";
    }
    auto scene = PhysicsScene::loadFromFile("Piramide.json", {512, 0}, 768.f / 6.f);
    files.setAssetRoot("");
    ASSERT_TRUE(scene);
    b2Body* floor = scene->getBodyByName("bodyPavimento");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->GetType(), b2_staticBody);
    EXPECT_TRUE(floor->GetFixtureList());
    EXPECT_EQ(scene->getLoadReport().fixturesSkipped, 0);
}

}  // namespace
