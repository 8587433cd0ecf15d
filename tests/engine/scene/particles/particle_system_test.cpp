#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/particles/ParticlePresets.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        game.run(scene);
        nodesAtStart = Node::liveNodeCount();
    }

    testsupport::GameHarness game;
    Scene* scene = nullptr;
    long nodesAtStart = 0;
};

/// One particle that appears at once and lives long: what moves it is the test's business.
ParticleSystem* singleParticle()
{
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
    system->setEmissionRate(1000.f);
    system->setLife(100.f);
    system->setStartSize(10.f);
    system->setStartColor({1, 1, 1, 1});
    system->setEndColor({1, 1, 1, 1});
    return system;
}

TEST_F(ParticleTest, ExplosionEmitsEverythingWithinItsDurationAndRemovesItselfOnceItsParticlesDied)
{
    ParticleExplosion* burst = ParticleExplosion::createWithTotalParticles(20);
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(300, 200);
    scene->addChild(burst, 9);

    game.step(0.1);
    EXPECT_EQ(burst->getParticleCount(), 20u);
    EXPECT_FALSE(burst->isActive());

    game.step(2.8);  // the shortest life is 3 s
    EXPECT_EQ(burst->getParticleCount(), 20u);
    ASSERT_EQ(scene->getChildrenCount(), 1u);

    game.step(4.5);  // the longest life is 7 s
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Node::liveNodeCount(), nodesAtStart);
}

TEST_F(ParticleTest, ExplosionWithoutAutoRemovalStaysAndCanBeRestarted)
{
    ParticleExplosion* burst = ParticleExplosion::createWithTotalParticles(10);
    scene->addChild(burst);
    game.step(8.0);
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), scene);

    burst->resetSystem();
    EXPECT_TRUE(burst->isActive());
    game.step(0.1);
    EXPECT_EQ(burst->getParticleCount(), 10u);
}

TEST_F(ParticleTest, MeteorKeepsEmittingUntilStopped)
{
    ParticleMeteor* meteor = ParticleMeteor::create();
    ASSERT_NE(meteor, nullptr);
    meteor->setAutoRemoveOnFinish(true);
    scene->addChild(meteor);

    game.step(1.0);  // 75 a second
    EXPECT_NEAR(double(meteor->getParticleCount()), 75.0, 2.0);
    game.step(20.0);
    EXPECT_TRUE(meteor->isActive());
    EXPECT_GT(meteor->getParticleCount(), 100u);
    EXPECT_LE(meteor->getParticleCount(), 150u);

    meteor->stopSystem();
    EXPECT_FALSE(meteor->isActive());
    std::size_t atStop = meteor->getParticleCount();
    game.frames(1);
    EXPECT_LE(meteor->getParticleCount(), atStop);  // nothing new
    game.step(3.1);                                  // the longest life is 3 s
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, PresetsHaveTheirFixedValues)
{
    const ParticleSettings e = ParticleExplosion::createWithTotalParticles(30)->getSettings();
    const ParticleSettings m = ParticleMeteor::create()->getSettings();
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"explosion total", float(e.totalParticles), 30},
        {"explosion duration", e.duration, 0.1f},
        {"explosion gravity x", e.gravity.gravity.x, 0},
        {"explosion gravity y", e.gravity.gravity.y, 0},
        {"explosion speed", e.gravity.speed, 70},
        {"explosion speed var", e.gravity.speedVar, 40},
        {"explosion radial", e.gravity.radialAccel + e.gravity.radialAccelVar, 0},
        {"explosion tangential", e.gravity.tangentialAccel + e.gravity.tangentialAccelVar, 0},
        {"explosion angle", e.angle, 90},
        {"explosion angle var", e.angleVar, 360},
        {"explosion pos var", std::fabs(e.posVar.x) + std::fabs(e.posVar.y), 0},
        {"explosion life", e.life, 5},
        {"explosion life var", e.lifeVar, 2},
        {"explosion start size", e.startSize, 15},
        {"explosion start size var", e.startSizeVar, 10},
        {"explosion end size", e.endSize, ParticleSettings::kStartEqualsEnd},
        {"explosion rate", e.emissionRate, 300},
        {"meteor total", float(m.totalParticles), 150},
        {"meteor duration", m.duration, ParticleSettings::kDurationInfinity},
        {"meteor gravity x", m.gravity.gravity.x, -200},
        {"meteor gravity y", m.gravity.gravity.y, 200},
        {"meteor speed", m.gravity.speed, 15},
        {"meteor speed var", m.gravity.speedVar, 5},
        {"meteor angle", m.angle, 90},
        {"meteor angle var", m.angleVar, 360},
        {"meteor life", m.life, 2},
        {"meteor life var", m.lifeVar, 1},
        {"meteor start size", m.startSize, 60},
        {"meteor start size var", m.startSizeVar, 10},
        {"meteor end size", m.endSize, ParticleSettings::kStartEqualsEnd},
        {"meteor rate", m.emissionRate, 75},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;

    EXPECT_EQ(e.mode, EmitterMode::Gravity);
    EXPECT_EQ(e.startColor, (Color4{0.7f, 0.1f, 0.2f, 1.f}));
    EXPECT_EQ(e.startColorVar, (Color4{0.5f, 0.5f, 0.5f, 0.f}));
    EXPECT_EQ(e.endColor, (Color4{0.5f, 0.5f, 0.5f, 0.f}));
    EXPECT_EQ(e.endColorVar, (Color4{0.5f, 0.5f, 0.5f, 0.f}));
    EXPECT_EQ(e.blend, BlendFunc::premultiplied());
    EXPECT_EQ(m.mode, EmitterMode::Gravity);
    EXPECT_EQ(m.startColor, (Color4{0.2f, 0.4f, 0.7f, 1.f}));
    EXPECT_EQ(m.startColorVar, (Color4{0.f, 0.f, 0.2f, 0.1f}));
    EXPECT_EQ(m.endColor, (Color4{0.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(m.endColorVar, (Color4{0.f, 0.f, 0.f, 0.f}));
    EXPECT_EQ(m.blend, BlendFunc::additive());
    EXPECT_EQ(ParticleExplosion::createWithTotalParticles(0), nullptr);
}

TEST_F(ParticleTest, OneParticleFollowsItsSettingsOverItsLife)
{
    struct Case {
        const char* name;
        EmitterMode mode;
        Point2 atOneSecond;  // in the emitter's space, emitter at the origin
    };
    // Gravity: thrown along +x at 100/s under (0, -20): x = 100, y = -20/2 (one frame short of exact).
    // Radius: starts on +x at radius 50, turns 90 degrees a second while growing to 150 over 2 s.
    const Case cases[] = {
        {"gravity", EmitterMode::Gravity, {100.f, -10.f}},
        {"radius", EmitterMode::Radius, {0.f, 100.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = singleParticle();
        system->setEmitterMode(c.mode);
        system->setLife(2.f);
        system->setDuration(0.05f);  // just the one
        system->setAngle(0.f);
        system->setSpeed(100.f);
        system->setGravity({0.f, -20.f});
        system->setStartRadius(50.f);
        system->setEndRadius(150.f);
        system->setRotatePerSecond(90.f);
        system->setStartSize(10.f);
        system->setEndSize(30.f);
        system->setStartSpin(0.f);
        system->setEndSpin(90.f);
        system->setStartColor({1, 0, 0, 1});
        system->setEndColor({0, 0, 1, 0});
        scene->addChild(system);

        game.step(1.0);
        ASSERT_EQ(system->getParticleCount(), 1u);
        ParticleSystem::ParticleView p = system->getParticle(0);
        EXPECT_TRUE(p.position.fuzzyEquals(c.atOneSecond, 2.5f)) << p.position.x << ", " << p.position.y;
        EXPECT_NEAR(p.size, 20.f, 0.3f);
        EXPECT_NEAR(p.rotation, 45.f, 0.8f);
        EXPECT_NEAR(p.color.r, 0.5f, 0.01f);
        EXPECT_NEAR(p.color.b, 0.5f, 0.01f);
        EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
        EXPECT_NEAR(p.timeToLive, 1.f, 0.02f);

        game.step(1.05);
        EXPECT_EQ(system->getParticleCount(), 0u);
        scene->removeChild(system);
    }
}

TEST_F(ParticleTest, PositionTypeDecidesWhatParticlesFollow)
{
    struct Case {
        ParticlePositionType type;
        const char* name;
        Point2 afterEmitterMoves;
        Point2 afterParentMoves;
    };
    const Case cases[] = {
        {ParticlePositionType::Free, "free", {110, 100}, {110, 100}},
        {ParticlePositionType::Relative, "relative", {110, 100}, {210, 100}},
        {ParticlePositionType::Grouped, "grouped", {150, 100}, {250, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        ParticleSystem* system = singleParticle();
        system->setPositionType(c.type);
        system->setPosition(10, 0);
        parent->addChild(system);
        scene->addChild(parent);

        game.frames(1);
        ASSERT_EQ(system->getParticleCount(), 1u);
        EXPECT_TRUE(system->getParticle(0).position.fuzzyEquals({110, 100}, 1e-3f));
        system->setPosition(50, 0);
        EXPECT_TRUE(system->getParticle(0).position.fuzzyEquals(c.afterEmitterMoves, 1e-3f));
        parent->setPosition(200, 100);
        Point2 moved = system->getParticle(0).position;
        EXPECT_TRUE(moved.fuzzyEquals(c.afterParentMoves, 1e-3f)) << moved.x << ", " << moved.y;
        scene->removeChild(parent);
    }
}

TEST_F(ParticleTest, ScaleOfTheEmitterScalesFlightAndSize)
{
    ParticleSystem* system = singleParticle();
    system->setAngle(0.f);
    system->setSpeed(60.f);
    system->setScale(3.f);
    system->setPosition(100, 100);
    scene->addChild(system);
    game.step(1.0);
    // A particle moves in the frame it is born: 60 frames of one unit, three times as far in the world.
    EXPECT_NEAR(system->getParticle(0).position.x, 100.f + 3.f * 60.f, 0.5f);
}

TEST_F(ParticleTest, LifelessOrDegenerateSettingsNeitherCrashNorPoisonTheState)
{
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(50);
    system->setEmissionRate(10000.f);
    system->setLife(0.f);
    system->setStartSize(-5.f);
    system->setSpeed(1e30f);
    scene->addChild(system);
    game.step(0.5);
    EXPECT_EQ(system->getParticleCount(), 0u);  // each dies in the frame it is born

    system->setLife(10.f);
    system->update(std::nanf(""));
    system->update(-1.f);
    game.frames(1);
    ASSERT_EQ(system->getParticleCount(), 50u);
    for (std::size_t i = 0; i < system->getParticleCount(); ++i) {
        ParticleSystem::ParticleView p = system->getParticle(i);
        EXPECT_GE(p.size, 0.f);
        EXPECT_FALSE(std::isnan(p.position.x));
    }
    system->setTotalParticles(5);
    EXPECT_EQ(system->getParticleCount(), 5u);
    system->setTotalParticles(std::size_t(1) << 40);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaxParticles);
}

std::vector<Point2> burstPositions(uint64_t seed)
{
    testsupport::GameHarness::Options options;
    options.seed = seed;
    testsupport::GameHarness game(options);
    Scene* scene = Scene::create();
    game.run(scene);
    ParticleExplosion* burst = ParticleExplosion::createWithTotalParticles(25);
    burst->setPosition(512, 384);
    scene->addChild(burst);
    game.step(0.5);
    std::vector<Point2> positions;
    for (std::size_t i = 0; i < burst->getParticleCount(); ++i) positions.push_back(burst->getParticle(i).position);
    return positions;
}

TEST(ParticleRandomness, TheSeedDecidesEveryParticle)
{
    std::vector<Point2> first = burstPositions(7);
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(burstPositions(7), first);
    EXPECT_NE(burstPositions(8), first);
}

}  // namespace
