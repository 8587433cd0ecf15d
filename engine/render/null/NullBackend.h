#pragma once
// A render backend with no device: it keeps the device objects it is asked for as records
// (sizes, filters, sources) and, for each frame, what it was asked to draw, so that logic
// tests run anywhere and can still see what a scene drew.
//
// Limits: nothing is rasterised. A read-back hands an empty image (callers treat that as
// "no pixels to check"), custom commands are called with the target's size and draw
// nothing, and every program compiles; each uniform name gets a location of its own.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    /// One draw call as the GL backend would have made it.
    struct Draw {
        DeviceHandle texture = 0;
        DeviceHandle program = 0;
        BlendFunc blend;
        /// The render target drawn into; 0 for the default target.
        DeviceHandle target = 0;
        uint32_t quadCount = 0;
    };
    struct Texture {
        int width = 0;
        int height = 0;
        TextureFilter filter = TextureFilter::Linear;
        TextureWrap wrap = TextureWrap::Clamp;
        /// Rows replaced by uploadTextureRows since creation.
        int rowsUploaded = 0;
    };

    bool init() override { return true; }
    void setDefaultTarget(unsigned framebuffer, int width, int height) override;
    void beginFrame() override;
    void execute(const std::vector<RenderCommand>& commands, const Quad* quads, size_t quadCount,
                 RenderStats& stats) override;
    std::string deviceName() const override { return "null"; }

    int maxTextureSize() const override { return kMaxTextureSize; }
    DeviceHandle createTexture(int width, int height, const void* pixels, TextureFilter filter) override;
    bool uploadTextureRows(DeviceHandle texture, int width, int firstRow, int rows, const void* pixels) override;
    void setTextureFilter(DeviceHandle texture, TextureFilter filter) override;
    void setTextureWrap(DeviceHandle texture, TextureWrap wrap) override;
    void deleteTexture(DeviceHandle texture) override;
    DeviceHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               std::string& log) override;
    int uniformLocation(DeviceHandle program, const std::string& name) override;
    void deleteProgram(DeviceHandle program) override;
    DeviceHandle createRenderTarget(DeviceHandle texture, int width, int height, bool withStencil) override;
    void deleteRenderTarget(DeviceHandle target) override;

    /// The side limit it reports, as a common GL device would.
    static constexpr int kMaxTextureSize = 8192;

    /// What was drawn since the last beginFrame(), in order.
    const std::vector<Draw>& draws() const { return draws_; }
    /// Quads drawn since the last beginFrame().
    size_t quadsDrawn() const;
    /// Clears and read-backs since the last beginFrame().
    unsigned clears() const { return clears_; }
    unsigned readbacks() const { return readbacks_; }
    /// Frames begun since creation.
    unsigned frames() const { return frames_; }

    /// The textures alive now, by handle.
    const std::unordered_map<DeviceHandle, Texture>& textures() const { return textures_; }
    size_t programCount() const { return programs_.size(); }
    size_t renderTargetCount() const { return targets_.size(); }

private:
    struct Target {
        DeviceHandle texture = 0;
        int width = 0;
        int height = 0;
    };

    DeviceHandle nextHandle_ = 0;
    Target default_;
    std::vector<DeviceHandle> pushed_;
    std::unordered_map<DeviceHandle, Texture> textures_;
    std::unordered_map<DeviceHandle, std::unordered_map<std::string, int>> programs_;
    std::unordered_map<DeviceHandle, Target> targets_;
    std::vector<Draw> draws_;
    unsigned clears_ = 0;
    unsigned readbacks_ = 0;
    unsigned frames_ = 0;
};

}  // namespace engine
