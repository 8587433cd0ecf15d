#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/base/PropertyList.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/particles/Base64.h"
#include "engine/scene/particles/ParticleFile.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

std::string plistOf(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

class ParticleFileTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = (game.dataDir() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testsupport::GameHarness game;
};

TEST_F(ParticleFileTest, TheDustFileLoadsWithItsValues)
{
    ASSERT_TRUE(FileUtils::getInstance().isFileExist("ParticleDust1.plist")) << "the asset pack has no ParticleDust1.plist";
    ParticleSystem* dust = ParticleSystem::create("ParticleDust1.plist");
    ASSERT_NE(dust, nullptr);
    const ParticleSettings& s = dust->getSettings();
    EXPECT_EQ(s.totalParticles, 40u);
    EXPECT_FLOAT_EQ(s.duration, 0.3f);
    EXPECT_EQ(s.mode, EmitterMode::Gravity);
    EXPECT_EQ(s.gravity.gravity, (Point2{0.f, -60.f}));
    EXPECT_FLOAT_EQ(s.gravity.speed, 90.f);
    EXPECT_FLOAT_EQ(s.gravity.speedVar, 40.f);
    EXPECT_FLOAT_EQ(s.angle, 90.f);
    EXPECT_FLOAT_EQ(s.angleVar, 360.f);
    EXPECT_FLOAT_EQ(s.life, 0.8f);
    EXPECT_FLOAT_EQ(s.lifeVar, 0.3f);
    EXPECT_FLOAT_EQ(s.startSize, 40.f);
    EXPECT_FLOAT_EQ(s.startSizeVar, 15.f);
    EXPECT_FLOAT_EQ(s.endSize, 90.f);
    EXPECT_FLOAT_EQ(s.endSizeVar, 20.f);
    EXPECT_EQ(s.startColor, (Color4{0.92f, 0.84f, 0.68f, 0.7f}));
    EXPECT_EQ(s.endColor, (Color4{0.92f, 0.84f, 0.68f, 0.f}));
    EXPECT_EQ(s.startColorVar, (Color4{0, 0, 0, 0}));
    EXPECT_EQ(s.posVar, (Point2{20.f, 10.f}));
    EXPECT_EQ(s.blend, BlendFunc::premultiplied());  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA over premultiplied colour
    EXPECT_FLOAT_EQ(s.emissionRate, 50.f);            // its count over one lifetime
    EXPECT_EQ(s.positionType, ParticlePositionType::Free);

    ParticleSystem* sparkle = ParticleSystem::create("shineBright.plist");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getSettings().blend, BlendFunc::additive());  // SRC_ALPHA, ONE
    EXPECT_FLOAT_EQ(sparkle->getEndSpin(), 90.f);
    EXPECT_FLOAT_EQ(sparkle->getStartSpinVar(), 45.f);
}

TEST_F(ParticleFileTest, ASmallFileSetsRadiusModePositionTypeAndEveryVariance)
{
    std::string path = write("ring.plist", plistOf(R"(
    <key>maxParticles</key><integer>12</integer>
    <key>duration</key><real>-1</real>
    <key>emitterType</key><integer>1</integer>
    <key>maxRadius</key><real>80</real>
    <key>maxRadiusVariance</key><real>5</real>
    <key>minRadius</key><real>10</real>
    <key>minRadiusVariance</key><real>2</real>
    <key>rotatePerSecond</key><real>180</real>
    <key>rotatePerSecondVariance</key><real>30</real>
    <key>particleLifespan</key><real>2</real>
    <key>particleLifespanVariance</key><string>0.5</string>
    <key>radialAccelVariance</key><real>3</real>
    <key>tangentialAccelerationVariance</key><real>4</real>
    <key>rotationIsDir</key><true/>
    <key>positionType</key><integer>2</integer>
    <key>blendFuncSource</key><integer>1</integer>
    <key>blendFuncDestination</key><integer>1</integer>
    <key>startColorRed</key><real>0.25</real>
    <key>finishColorVarianceGreen</key><real>0.125</real>
    <key>gravityx</key><string>not a number</string>
    <key>textureFileName</key><string>no_such_picture.png</string>
)"));
    ParticleSystem* ring = ParticleSystem::create(path);
    ASSERT_NE(ring, nullptr);
    const ParticleSettings& s = ring->getSettings();
    EXPECT_EQ(s.totalParticles, 12u);
    EXPECT_EQ(s.duration, ParticleSettings::kDurationInfinity);
    EXPECT_EQ(s.mode, EmitterMode::Radius);
    EXPECT_FLOAT_EQ(s.radius.startRadius, 80.f);
    EXPECT_FLOAT_EQ(s.radius.startRadiusVar, 5.f);
    EXPECT_FLOAT_EQ(s.radius.endRadius, 10.f);
    EXPECT_FLOAT_EQ(s.radius.endRadiusVar, 2.f);
    EXPECT_FLOAT_EQ(s.radius.rotatePerSecond, 180.f);
    EXPECT_FLOAT_EQ(s.radius.rotatePerSecondVar, 30.f);
    EXPECT_FLOAT_EQ(s.lifeVar, 0.5f);
    EXPECT_FLOAT_EQ(s.gravity.radialAccelVar, 3.f);
    EXPECT_FLOAT_EQ(s.gravity.tangentialAccelVar, 4.f);
    EXPECT_TRUE(s.gravity.rotationIsDir);
    EXPECT_EQ(s.positionType, ParticlePositionType::Grouped);
    EXPECT_EQ(s.blend, BlendFunc::additive());
    EXPECT_FLOAT_EQ(s.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(s.startColor.g, 1.f);  // missing keys keep their defaults
    EXPECT_FLOAT_EQ(s.endColorVar.g, 0.125f);
    EXPECT_FLOAT_EQ(s.gravity.gravity.x, 0.f);
    EXPECT_FLOAT_EQ(s.emissionRate, 6.f);

    // An endless ring keeps its particles coming; a missing picture is no reason to fail.
    game.run(Scene::create());
    game.runningScene()->addChild(ring);
    game.step(1.0);
    EXPECT_EQ(ring->getParticleCount(), 6u);
    EXPECT_TRUE(ring->isActive());
}

TEST_F(ParticleFileTest, BrokenOrForeignFilesGiveNull)
{
    const std::string good = "<key>maxParticles</key><integer>10</integer>";
    const std::string xmlHead = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "\x89PNG\r\n\x1a\n garbage bytes"},
        {"truncated", plistOf(good).substr(0, 60)},
        {"array root", xmlHead + "<array><integer>10</integer></array></plist>"},
        {"no particle count", plistOf("<key>duration</key><real>1</real>")},
        {"zero particles", plistOf("<key>maxParticles</key><integer>0</integer>")},
        {"negative particles", plistOf("<key>maxParticles</key><integer>-5</integer>")},
        {"absurd particle count", plistOf("<key>maxParticles</key><real>1e12</real>")},
        {"count that is no number", plistOf("<key>maxParticles</key><string>many</string>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParticleSystem::create(write("broken.plist", c.text)), nullptr);
    }
    EXPECT_EQ(ParticleSystem::create("no_such_particles.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create(""), nullptr);
    EXPECT_NE(ParticleSystem::create(write("fine.plist", plistOf(good))), nullptr);
}

TEST(ParticleBlend, FileEnumsMapOntoPremultipliedFactors)
{
    struct Case {
        int src, dst;
        BlendFunc expected;
    };
    const Case cases[] = {
        {770, 771, BlendFunc::premultiplied()},  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
        {1, 771, BlendFunc::premultiplied()},
        {770, 1, BlendFunc::additive()},
        {1, 1, BlendFunc::additive()},
        {774, 0, {BlendFactor::DstColor, BlendFactor::Zero}},  // multiply
        {12345, -7, BlendFunc::premultiplied()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blendFuncFromGL(c.src, c.dst), c.expected) << c.src << ", " << c.dst;
    }
}

TEST(ParticleBase64, DecodesStandardTextAndRefusesGarbage)
{
    auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    EXPECT_EQ(text(decodeBase64("aGVsbG8=")), "hello");
    EXPECT_EQ(text(decodeBase64("aGVs\nbG8h")), "hello!");
    EXPECT_EQ(text(decodeBase64("aGVsbA")), "hell");
    EXPECT_TRUE(decodeBase64("aGV*bG8=").empty());
    EXPECT_TRUE(decodeBase64("a").empty());
}

// Numbers a file may hold that no type can: kept out of the settings without undefined
// behaviour (a blend factor of 1e20 was converted to int unchecked).
TEST(ParticleFileNumbers, OutOfRangeNumbersAreClampedOrLeaveTheDefault)
{
    const ParticleSettings defaults;
    struct Case {
        const char* body;
        bool loads;
        std::function<void(const ParticleSettings&)> check;
    };
    const std::string count = "<key>maxParticles</key><integer>4</integer>";
    const Case cases[] = {
        {"<key>blendFuncSource</key><real>1e20</real><key>blendFuncDestination</key><real>-1e20</real>", true,
         [](const ParticleSettings& s) { EXPECT_EQ(s.blend, BlendFunc::premultiplied()); }},
        {"<key>blendFuncSource</key><real>1e300</real><key>blendFuncDestination</key><string>nan</string>", true,
         [](const ParticleSettings& s) { EXPECT_EQ(s.blend, BlendFunc::premultiplied()); }},
        {"<key>startParticleSize</key><real>1e300</real><key>speed</key><real>-1e39</real>", true,
         [&](const ParticleSettings& s) {
             EXPECT_EQ(s.startSize, defaults.startSize);
             EXPECT_EQ(s.gravity.speed, defaults.gravity.speed);
         }},
        {"<key>startColorRed</key><string>1e31</string><key>angle</key><real>1e29</real>", true,
         [&](const ParticleSettings& s) {
             EXPECT_EQ(s.startColor.r, defaults.startColor.r);
             EXPECT_FLOAT_EQ(s.angle, 1e29f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto contents = particleFileFromPlist(plist::parse(plistOf(count + c.body)));
        ASSERT_EQ(contents.has_value(), c.loads);
        if (contents) c.check(contents->settings);
    }
    for (const char* total : {"1e20", "-1e20", "1e300", "nan"}) {
        EXPECT_FALSE(particleFileFromPlist(plist::parse(plistOf(std::string("<key>maxParticles</key><real>") + total +
                                                                "</real>"))))
            << total;
    }
}

}  // namespace
