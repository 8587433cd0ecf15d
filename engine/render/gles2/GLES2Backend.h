#pragma once
// Runs a queued frame on GLES 2.0.
//
// Limits: quads are drawn with 16-bit indices, so a batch of more than 16384 quads
// becomes several draw calls. The vertices of one flush go up in one buffer, three
// buffers taken in turn; a buffer only grows (to the largest flush seen, plus a quarter).
// GL state is cached only within one flush: anything may touch GL between flushes.
// Device objects are GL names made in the context current when they are created.

#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class GLES2Backend : public RenderBackend {
public:
    /// Largest batch one draw call takes (65536 vertices of 16-bit indices).
    static constexpr unsigned kMaxQuadsPerDraw = 16384;

    /// `maxFramesInFlight` above 0: every that many frames, endFrame() waits until GL has
    /// drawn everything, so at most that many frames are ever queued. For contexts whose
    /// frames nothing else paces (offscreen): without it a headless run queues frame after
    /// frame in the driver, which holds every frame's buffers until it gets to them.
    explicit GLES2Backend(int maxFramesInFlight = 0) : maxFramesInFlight_(maxFramesInFlight) {}
    ~GLES2Backend() override;

    bool init() override;
    void setDefaultTarget(unsigned framebuffer, int width, int height) override;
    void beginFrame() override;
    void execute(const std::vector<RenderCommand>& commands, const Quad* quads, size_t quadCount,
                 RenderStats& stats) override;
    void endFrame() override;
    void finish() override;
    std::string deviceName() const override;

    int maxTextureSize() const override { return maxTextureSize_; }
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

private:
    struct Target {
        unsigned framebuffer = 0;
        int width = 0;
        int height = 0;
    };

    void forgetState();
    void bindTarget(const Target& target);
    const Target& currentTarget() const { return targets_.empty() ? default_ : targets_.back(); }
    void drawBatch(const command::QuadBatch& batch, RenderStats& stats);
    void runCustom(const command::Custom& custom, RenderStats& stats);
    void readBack(const command::Readback& readback);
    void useProgram(ShaderProgram& program);
    void sendUniforms(ShaderProgram& program);
    /// Puts back the state later commands rely on after something else touched GL.
    void restoreState();
    void clear(const command::Clear& clear);
    void applyBlend(BlendFunc blend);
    void applyScissor(const command::Scissor& scissor);
    void applyStencil(const StencilState& state);
    void pointAttributesAt(size_t firstVertex);

    int maxTextureSize_ = 0;
    /// The depth/stencil renderbuffer of each render target that has one, deleted with it.
    std::unordered_map<DeviceHandle, unsigned> depthStencils_;

    int maxFramesInFlight_ = 0;
    int framesInFlight_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned vertexBuffers_[3] = {};
    size_t vertexCapacity_[3] = {};
    unsigned nextVertexBuffer_ = 0;
    unsigned currentVertexBuffer_ = 0;

    Target default_;
    std::vector<Target> targets_;
    float projection_[16] = {};
    unsigned projectionSerial_ = 0;
    command::Scissor scissor_;
    StencilState stencil_;

    // Cached GL state, valid until forgetState().
    ShaderProgram* program_ = nullptr;
    unsigned texture_ = ~0u;
    BlendFunc blend_;
    bool blendKnown_ = false;
    size_t attributeBase_ = ~size_t(0);
};

}  // namespace engine
