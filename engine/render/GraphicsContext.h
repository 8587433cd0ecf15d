#pragma once
// What the renderer needs from a platform's GL context: the headless one, a window, a canvas.

#include <memory>

namespace engine {

class RenderBackend;

class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    /// Makes the context current on the calling thread; false when it is lost.
    virtual bool makeCurrent() = 0;
    /// Shows the finished frame (swap buffers); the headless context only flushes.
    virtual void present() = 0;
    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The GL framebuffer a frame is drawn into: 0 for a window, an FBO when headless.
    virtual unsigned defaultFramebuffer() const = 0;
    /// A backend drawing with this context (not yet initialised).
    virtual std::unique_ptr<RenderBackend> createBackend() = 0;
};

}  // namespace engine
