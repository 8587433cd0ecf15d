#pragma once
// The device side of the renderer: it makes the device objects (textures, shader programs,
// render targets) and runs queued frames, knowing nothing of batching. gles2/ is the GL one;
// null/ draws nothing and records what it was asked to draw.
//
// Device objects are made on the current backend, the one of the last renderer that was
// initialised (as a GL object is made in the current GL context). Every call runs on the
// thread of that renderer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DeviceLink.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextureOptions.h"

namespace engine {

class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // --- frames --------------------------------------------------------------
    /// Creates what drawing needs; on GL the context must be current. False when the device
    /// lacks what is needed.
    virtual bool init() = 0;
    /// The target frames are drawn into when no render target is pushed.
    virtual void setDefaultTarget(unsigned framebuffer, int width, int height) = 0;
    /// A new frame: back to the default target with no scissor or stencil, and any device
    /// state cached from before forgotten (someone else may have changed it).
    virtual void beginFrame() = 0;
    /// Runs `commands` in order. Quad batches index into `quads`; draw calls are added to `stats`.
    virtual void execute(const std::vector<RenderCommand>& commands, const Quad* quads, size_t quadCount,
                         RenderStats& stats) = 0;
    /// The frame is complete. A backend with nothing to pace its frames (offscreen, no swap)
    /// waits here until the device has drawn it, so frames cannot pile up in the driver.
    virtual void endFrame() {}
    /// Waits until the device has drawn everything it was given.
    virtual void finish() {}

    /// What draws, in words (GL_RENDERER on GL: "llvmpipe (LLVM 15.0.6, 256 bits)").
    virtual std::string deviceName() const = 0;

    // --- device objects ------------------------------------------------------
    /// Largest side of a texture or render target.
    virtual int maxTextureSize() const = 0;
    /// A width x height RGBA8 texture holding `pixels` (premultiplied, rows top-down),
    /// uninitialised when `pixels` is null, clamped at the edges; 0 when the device refuses.
    virtual DeviceHandle createTexture(int width, int height, const void* pixels, TextureFilter filter) = 0;
    /// Replaces rows `firstRow` to `firstRow + rows - 1` of a `width`-wide texture with `pixels`
    /// (premultiplied, rows top-down); false when the device refuses. Callers keep to its size.
    virtual bool uploadTextureRows(DeviceHandle texture, int width, int firstRow, int rows, const void* pixels) = 0;
    virtual void setTextureFilter(DeviceHandle texture, TextureFilter filter) = 0;
    /// Callers check that Repeat is only asked for power-of-two sides.
    virtual void setTextureWrap(DeviceHandle texture, TextureWrap wrap) = 0;
    virtual void deleteTexture(DeviceHandle texture) = 0;

    /// Compiles and links GLSL ES 1.00 sources; 0 on failure, with the reason added to `log`.
    virtual DeviceHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                       std::string& log) = 0;
    /// The location of a uniform of `program`; -1 when it has none.
    virtual int uniformLocation(DeviceHandle program, const std::string& name) = 0;
    virtual void deleteProgram(DeviceHandle program) = 0;

    /// A framebuffer drawing into `texture` (of `width` x `height`), with a depth24/stencil8
    /// buffer when `withStencil` and the device has one; 0 when it cannot be made complete.
    virtual DeviceHandle createRenderTarget(DeviceHandle texture, int width, int height, bool withStencil) = 0;
    virtual void deleteRenderTarget(DeviceHandle target) = 0;

    // --- the current backend ---------------------------------------------------
    /// The backend new device objects are made on; null when no renderer is initialised.
    static RenderBackend* current();
    /// Makes `backend` the current one (null for none). The renderer calls it.
    static void makeCurrent(RenderBackend* backend);

    /// Expires when this backend is destroyed: device objects that outlive it let go of
    /// their names without calling into it.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
    std::shared_ptr<const void> lifetime_;
};

}  // namespace engine
