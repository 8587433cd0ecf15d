#pragma once
// The device side of the renderer: it runs a queued frame and knows nothing of batching.

#include <cstddef>
#include <vector>

#include "engine/render/QuadVertex.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderStats.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Creates device objects; needs the GL context current. False when the device lacks what is needed.
    virtual bool init() = 0;
    /// The target frames are drawn into when no render target is pushed.
    virtual void setDefaultTarget(unsigned framebuffer, int width, int height) = 0;
    /// A new frame: back to the default target with no scissor or stencil, and any GL state
    /// cached from before forgotten (someone else may have changed it).
    virtual void beginFrame() = 0;
    /// Runs `commands` in order. Quad batches index into `quads`; draw calls are added to `stats`.
    virtual void execute(const std::vector<RenderCommand>& commands, const Quad* quads, size_t quadCount,
                         RenderStats& stats) = 0;
};

}  // namespace engine
