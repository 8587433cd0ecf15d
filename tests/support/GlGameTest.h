#pragma once
// A test fixture with the headless game (GameHarness) drawing into a real GL context of
// the window's size, so pictures load and render textures draw. Without any EGL display
// the tests skip, except when CI=true: there a green run must mean the pixels were seen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestDevices.h"

namespace testsupport {

class GlGameTest : public ::testing::Test {
protected:
    void TearDown() override { stopGame(); }

    /// A fresh game in a window of `window` pixels. Call through ASSERT_NO_FATAL_FAILURE;
    /// it skips (or fails on CI) without a display, and fails on any other GL trouble.
    void startGame(engine::Size2 window, uint64_t seed = 1, const std::string& assetsDir = DUNEDIG_ASSETS_DIR)
    {
        stopGame();
        REQUIRE_HEADLESS_GL(context, static_cast<int>(window.width), static_cast<int>(window.height));
        GameHarness::Options options;
        options.windowSize = window;
        options.seed = seed;
        options.assetsDir = assetsDir;
        harness = std::make_unique<GameHarness>(options);
        renderer = std::make_unique<engine::Renderer>();
        ASSERT_TRUE(renderer->init(*context));
        harness->director().setRenderer(renderer.get());
    }

    /// The game goes while its GL context is still current.
    void stopGame()
    {
        harness.reset();
        engine::AutoreleasePool::instance().drain();
        renderer.reset();
        context.reset();
    }

    std::unique_ptr<engine::HeadlessGraphicsContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<GameHarness> harness;
};

}  // namespace testsupport
