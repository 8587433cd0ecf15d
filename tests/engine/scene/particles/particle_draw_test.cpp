#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/particles/DefaultParticleTexture.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

/// Real GL under the game's director, so the texture cache uploads for real.
class ParticlePixels : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game.emplace();
        scene = Scene::create();
        game->run(scene);
    }
    void TearDown() override
    {
        game.reset();  // the director's textures go while the context is current
        RenderFixture::TearDown();
    }

    /// A particle standing still at the window's centre.
    ParticleSystem* still(float size, Color4 color)
    {
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
        system->setEmissionRate(100.f);
        system->setLife(10.f);
        system->setStartSize(size);
        system->setStartColor(color);
        system->setEndColor(color);
        system->setPosition(kSize / 2.f, kSize / 2.f);
        scene->addChild(system);
        return system;
    }

    /// One frame of game time, then the scene drawn under `root` (what a transition or a
    /// render texture may put above it).
    Image drawScene(Color4 background, const Affine2& root = Affine2::identity())
    {
        game->frames(1);
        renderer().beginFrame();
        renderer().clear(background);
        scene->visit(renderer(), root);
        return render();
    }

    std::optional<testsupport::GameHarness> game;
    Scene* scene = nullptr;
};

std::string base64(const std::vector<uint8_t>& bytes)
{
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return out;
}

TEST_F(ParticlePixels, TheDefaultDotIsSoftAndRoundAndBlendsAsAsked)
{
    struct Case {
        const char* name;
        bool additive;
        Pixel4 centre;
    };
    // On dark green: "over" covers the green, additive keeps it.
    const Case cases[] = {
        {"normal", false, {255, 0, 0, 255}},
        {"additive", true, {255, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* dot = still(24.f, {1, 0, 0, 1});
        dot->setBlendAdditive(c.additive);
        Image frame = drawScene({0, 0.5f, 0, 1});
        EXPECT_TRUE(near(at(frame, 32, 32), c.centre, 3)) << at(frame, 32, 32);
        Pixel4 rim = at(frame, 32 + 9, 32);
        EXPECT_GT(rim.r, 10);
        EXPECT_LT(rim.r, 200);  // fading out toward the edge
        EXPECT_TRUE(near(at(frame, 32 + 9, 32 + 9), {0, 128, 0, 255}, 3)) << "the corner of the square is clear";
        scene->removeChild(dot);
    }
    Texture2D* shared = defaultParticleTexture();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(defaultParticleTexture(), shared);
    EXPECT_EQ(still(1.f, {1, 1, 1, 1})->getTexture(), shared);
}

TEST_F(ParticlePixels, SpinTurnsTheSquare)
{
    RefPtr<Texture2D> solid = Texture2D::createWithImage(Image(8, 8, {255, 255, 255, 255}));
    ASSERT_TRUE(solid);
    ParticleSystem* square = still(20.f, {1, 1, 1, 1});
    square->setTexture(solid.get());
    Image upright = drawScene({0, 0, 0, 1});
    EXPECT_EQ(at(upright, 32 + 8, 32 + 8).r, 255);

    square->resetSystem();
    square->setStartSpin(45.f);
    square->setEndSpin(45.f);
    Image turned = drawScene({0, 0, 0, 1});
    EXPECT_EQ(at(turned, 32 + 8, 32 + 8).r, 0);  // outside the diamond
    EXPECT_EQ(at(turned, 32 + 13, 32).r, 255);   // its tip reaches 14 along the axis
}

TEST_F(ParticlePixels, FreeParticlesMoveWithWhateverDrawsTheWholeScene)
{
    RefPtr<Texture2D> solid = Texture2D::createWithImage(Image(8, 8, {255, 255, 255, 255}));
    ParticleSystem* square = still(8.f, {1, 1, 1, 1});
    square->setTexture(solid.get());
    ASSERT_EQ(square->getPositionType(), ParticlePositionType::Free);
    Image shifted = drawScene({0, 0, 0, 1}, Affine2::translation(-20, 0));
    EXPECT_EQ(at(shifted, 12, 32).r, 255);
    EXPECT_EQ(at(shifted, 32, 32).r, 0);
}

TEST_F(ParticlePixels, AFileTakesItsPictureFromBesideItOrFromItsEmbeddedData)
{
    auto write = [&](const std::string& name, const std::string& text) {
        std::string path = (game->dataDir() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    auto plist = [](const std::string& textureKeys) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>3</integer>" +
               textureKeys + "</dict></plist>";
    };
    ASSERT_TRUE(Image(4, 2, {0, 0, 255, 255}).savePng((game->dataDir() / "beside.png").string()));
    ParticleSystem* beside = ParticleSystem::create(
        write("beside.plist", plist("<key>textureFileName</key><string>beside.png</string>")));
    ASSERT_NE(beside, nullptr);
    ASSERT_NE(beside->getTexture(), nullptr);
    EXPECT_EQ(beside->getTexture()->width(), 4);

    std::string data = base64(Image(6, 6, {0, 255, 0, 255}).encodePng());
    ParticleSystem* embedded = ParticleSystem::create(write(
        "embedded.plist", plist("<key>textureFileName</key><string>gone.png</string><key>textureImageData</key><string>" +
                                data + "</string>")));
    ASSERT_NE(embedded, nullptr);
    ASSERT_NE(embedded->getTexture(), nullptr);
    EXPECT_EQ(embedded->getTexture()->width(), 6);

    if (FileUtils::getInstance().isFileExist("ParticleDust1.plist")) {
        ParticleSystem* dust = ParticleSystem::create("ParticleDust1.plist");  // names an asset picture
        ASSERT_NE(dust, nullptr);
        EXPECT_NE(dust->getTexture(), nullptr);
        EXPECT_NE(dust->getTexture(), defaultParticleTexture());
    }

    // Gzipped data that holds no picture, or that is cut short: the default dot stands in.
    for (const char* bad : {"H4sIAAAAAAAAA+MCAJMG1zIDAAAA", "H4sIAAAAAAAC/+sM8HPn"}) {
        ParticleSystem* zipped = ParticleSystem::create(
            write("zipped.plist", plist(std::string("<key>textureImageData</key><string>") + bad + "</string>")));
        ASSERT_NE(zipped, nullptr);
        EXPECT_EQ(zipped->getTexture(), defaultParticleTexture()) << bad;
    }
}

// GzippedPicture.plist is written as the common particle designers write their files, made
// by hand from the format's description: its picture (8 x 8 opaque magenta) is a PNG,
// gzipped, then base64, under "textureImageData", and the file it names is gone.
TEST_F(ParticlePixels, AGzippedEmbeddedPictureIsInflatedAndDrawn)
{
    ParticleSystem* system = ParticleSystem::create(DUNEDIG_SOURCE_DIR "/tests/engine/scene/particles/GzippedPicture.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_NE(system->getTexture(), defaultParticleTexture());
    EXPECT_EQ(system->getTexture()->width(), 8);
    system->setEmissionRate(100.f);
    system->setPosition(kSize / 2.f, kSize / 2.f);
    scene->addChild(system);

    Image frame = drawScene({0, 0, 0, 1});
    EXPECT_EQ(at(frame, kSize / 2, kSize / 2), (Pixel4{255, 0, 255, 255}));
    EXPECT_EQ(at(frame, kSize / 2 + 6, kSize / 2 - 6), (Pixel4{255, 0, 255, 255})) << "16 pixels wide";
    EXPECT_EQ(at(frame, kSize / 2 + 10, kSize / 2), (Pixel4{0, 0, 0, 255}));
}

}  // namespace
