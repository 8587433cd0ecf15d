#pragma once

namespace engine {

/// Counts of one frame, from Renderer::beginFrame to the last flush.
struct RenderStats {
    unsigned drawCalls = 0;  ///< GL draw calls, including those custom commands report
    unsigned quads = 0;
    unsigned batches = 0;  ///< runs of quads sharing texture, program and blend
    unsigned commands = 0;
    /// Target pixels the quads cover (clipped to the target and the scissor, stencil not
    /// counted); stays 0 unless the renderer was asked to count them (setCountingPixels).
    double pixels = 0.0;
};

}  // namespace engine
