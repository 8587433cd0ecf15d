#pragma once
// A GL context with no display: EGL on Mesa's surfaceless platform (a pbuffer on the
// default display when that is missing), drawing into a fixed-size offscreen framebuffer.
//
// Limits: the size is fixed at creation; there is no vsync: instead the renderer waits for
// GL after every kMaxFramesInFlight frames, and present() only flushes.
// One context per thread at a time; it is current on the thread that created it.

#include <memory>
#include <string>

#include "engine/render/GraphicsContext.h"

namespace engine {

namespace gles2 {
class OffscreenFramebuffer;
}

class HeadlessGraphicsContext : public GraphicsContext {
public:
    /// Frames GL may have queued at once (a quarter second at 60 frames a second).
    static constexpr int kMaxFramesInFlight = 15;

    /// A current context drawing into a width x height RGBA8 framebuffer with
    /// depth24/stencil8. Null when no EGL display or GLES2 context can be had; the
    /// reason is in lastError().
    static std::unique_ptr<HeadlessGraphicsContext> create(int width, int height);
    /// Why the last create() on this thread failed, in words.
    static const std::string& lastError();
    /// True when the last create() failed because no EGL display at all could be had
    /// (a machine without Mesa's EGL); any other failure is a fault worth reporting.
    static bool lastFailureWasNoDisplay();

    ~HeadlessGraphicsContext() override;

    bool makeCurrent() override;
    void present() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    unsigned defaultFramebuffer() const override;
    /// The GLES2 backend; read frames back through the renderer.
    std::unique_ptr<RenderBackend> createBackend() override;

    /// "surfaceless" or "pbuffer".
    const char* platformName() const { return platform_; }

private:
    HeadlessGraphicsContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    const char* platform_ = "";
    std::unique_ptr<gles2::OffscreenFramebuffer> framebuffer_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
