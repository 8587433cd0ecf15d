#pragma once
// The engine on the virtual clock with a renderer behind the director, since a skeleton
// node needs its atlas picture as a texture: the null backend, or headless GL for a fixture
// that sets `pixels` (SkeletonPixels).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/runtime/Director.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestDevices.h"

class SkeletonTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;

    void SetUp() override
    {
        REQUIRE_RENDERER(device_, pixels, kWidth, kHeight);
        testsupport::GameHarness::Options options;
        options.windowSize = {float(kWidth), float(kHeight)};
        game_ = std::make_unique<testsupport::GameHarness>(options);
        game_->director().setRenderer(device_.renderer.get());
    }

    void TearDown() override
    {
        // Textures go with the director, while their context is still current.
        if (game_) game_->director().setRenderer(nullptr);
        game_.reset();
        engine::AutoreleasePool::instance().drain();
        device_.reset();
    }

    /// Writes `text` into the test's data folder and returns its absolute path.
    std::string writeFile(const std::string& name, const std::string& text)
    {
        std::filesystem::path path = game_->dataDir() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    /// A 32 x 32 opaque picture beside the fixture files.
    void writePicture(const std::string& name)
    {
        engine::Image picture(32, 32, engine::Pixel4{200, 40, 40, 255});
        ASSERT_TRUE(picture.savePng((game_->dataDir() / name).string()));
    }

    testsupport::GameHarness& game() { return *game_; }
    engine::Renderer& renderer() { return *device_.renderer; }

    /// Set in a constructor to draw on headless GL and read frames back.
    bool pixels = false;
    testsupport::TestRenderer device_;
    std::unique_ptr<testsupport::GameHarness> game_;
};

class SkeletonPixels : public SkeletonTest {
protected:
    SkeletonPixels() { pixels = true; }
};

/// An arm on the root and a hand on the arm, with two animations: "wave" moves both,
/// "blink" moves nothing and is short.
inline const char* kFixtureSkeleton = R"({
 "skeleton": {"width": 40, "height": 40, "atlas": "Fixture.atlas"},
 "bones": [
  {"name": "root", "parent": null, "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1},
  {"name": "arm", "parent": "root", "x": 10, "y": 0, "rotation": 90, "scaleX": 1, "scaleY": 1},
  {"name": "hand", "parent": "arm", "x": 5, "y": 0, "rotation": 0, "scaleX": 2, "scaleY": 1}
 ],
 "slots": [
  {"name": "arm", "bone": "arm", "region": "bar"},
  {"name": "hand", "bone": "hand", "region": "dot"}
 ],
 "animations": {
  "wave": {"duration": 1, "bones": {
   "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]},
   "hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 4, "y": -2}],
            "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0.5}]}}},
  "blink": {"duration": 0.25}
 }
})";

inline const char* kFixtureAtlas = "Fixture.png\nsize 32 32\n# parts\nbar 0 0 8 4\n\ndot 8 0 4 4\n";
