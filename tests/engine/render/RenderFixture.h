#pragma once
// Real GL: a small headless context and a renderer drawing into it. Tests skip only on a
// machine with no EGL display at all, and not even there on a CI run. A fixture that
// clears `pixels` in its constructor draws on the null backend instead (LogicRenderFixture).

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestDevices.h"

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        REQUIRE_RENDERER(device_, pixels, kSize, kSize);
    }

    void TearDown() override
    {
        // GL objects must go while their context is still current.
        engine::AutoreleasePool::instance().drain();
        device_.reset();
    }

    /// Runs what is queued and reads the frame back.
    engine::Image render() { return device_.frame(); }

    /// Pixel at window coordinates (origin bottom-left), as the renderer addresses them.
    static engine::Pixel4 at(const engine::Image& frame, int x, int y) { return frame.pixel(x, frame.height() - 1 - y); }

    engine::Renderer& renderer() { return *device_.renderer; }

    bool pixels = true;
    testsupport::TestRenderer device_;
};

/// The same on the null backend, for tests that make device objects but read no pixels.
class LogicRenderFixture : public RenderFixture {
protected:
    LogicRenderFixture() { pixels = false; }
};

inline bool near(engine::Pixel4 a, engine::Pixel4 b, int tolerance = 1)
{
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

namespace engine {
// Found by argument lookup, so failures print pixels as numbers.
inline std::ostream& operator<<(std::ostream& out, Pixel4 p)
{
    return out << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
inline void PrintTo(Pixel4 p, std::ostream* out) { *out << p; }
}  // namespace engine
