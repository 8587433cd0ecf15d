#pragma once
// A GL context with no display: EGL on Mesa's surfaceless platform (a pbuffer on the
// default display when that is missing), drawing into a fixed-size offscreen framebuffer.
//
// Limits: the size is fixed at creation; there is no vsync, present() only flushes.
// One context per thread at a time; it is current on the thread that created it.

#include <memory>
#include <string>

#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"

namespace engine {

class HeadlessGraphicsContext : public GraphicsContext {
public:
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
    unsigned defaultFramebuffer() const override { return framebuffer_; }

    /// The whole frame drawn so far (rows top-down).
    Image readPixels() const { return readPixels(0, 0, width_, height_); }
    /// A rectangle of it; x, y from the bottom-left corner as GL counts them.
    Image readPixels(int x, int y, int width, int height) const;
    /// GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string rendererName() const;
    /// "surfaceless" or "pbuffer".
    const char* platformName() const { return platform_; }

private:
    HeadlessGraphicsContext() = default;
    bool createFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    const char* platform_ = "";
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthStencilBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
