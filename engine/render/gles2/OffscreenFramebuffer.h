#pragma once
// The framebuffer a context without a window draws its frames into: RGBA8 colour with a
// depth24/stencil8 buffer, cleared to transparent black.

#include <memory>

namespace engine::gles2 {

class OffscreenFramebuffer {
public:
    /// Needs a current context; null when it lacks RGBA8 or packed depth/stencil buffers, or
    /// the framebuffer is incomplete.
    static std::unique_ptr<OffscreenFramebuffer> create(int width, int height);
    /// Deletes the buffers: the context that made them must be current.
    ~OffscreenFramebuffer();
    OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
    OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

    unsigned name() const { return framebuffer_; }

private:
    OffscreenFramebuffer() = default;

    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthStencilBuffer_ = 0;
};

/// Sends what was queued to the device without waiting for it.
void flush();

}  // namespace engine::gles2
