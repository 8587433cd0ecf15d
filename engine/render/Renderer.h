#pragma once
// Collects one frame of draw commands in order, merges quads into batches and hands
// the frame to its backend. Nodes call it; they never call GL.

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderStats.h"

namespace engine {

class GraphicsContext;

/// What a quad is drawn with. Null texture means the white texture, null program the
/// default textured program. The renderer keeps both alive until the frame is run.
struct QuadMaterial {
    Texture2D* texture = nullptr;
    ShaderProgram* program = nullptr;
    BlendFunc blend = BlendFunc::premultiplied();

    bool operator==(const QuadMaterial&) const = default;
};

/// One quad whose corners are already in world pixels: the renderer does no matrix work.
struct QuadCommand {
    QuadMaterial material;
    Quad quad;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Sets up the context's backend, the white texture and the default program for drawing
    /// into `context`'s framebuffer. The context must be current and outlive the renderer.
    bool init(GraphicsContext& context);
    /// Same with any backend (the null one draws nothing). The backend becomes the current
    /// one, on which device objects are made, until another renderer is initialised.
    bool init(std::unique_ptr<RenderBackend> backend, unsigned framebuffer, int width, int height);
    /// The backend; null before init.
    RenderBackend* backend() const { return backend_.get(); }
    /// After the window changed size, in pixels.
    void setViewportSize(int width, int height);
    int viewportWidth() const { return width_; }
    int viewportHeight() const { return height_; }
    /// Column-major 4x4: window pixels (origin bottom-left, y up) to clip space.
    const float* projection() const { return projection_; }

    /// Starts a frame: drops anything still queued and zeroes the stats.
    void beginFrame();
    /// Runs everything queued so far (the frame may go on after it).
    void flush();
    /// Runs the rest of the frame and tells the backend it is complete (an offscreen one
    /// waits for the device there). The context's present() is the caller's.
    void endFrame();
    /// Runs everything queued and waits until the device has drawn it.
    void finish();

    /// Fills the current target with `color` (not premultiplied: stored as given),
    /// and the stencil buffer with zero when `stencil`.
    void clear(Color4 color, bool stencil = false);
    /// Queues one quad; it joins the previous quad's batch when the material matches.
    void addQuad(const QuadCommand& quad);
    /// Queues `count` quads with one material (particles, tiles).
    void addQuads(const QuadMaterial& material, const Quad* quads, size_t count);
    /// Queues a callback run in order at flush; see CustomDraw for what it may do.
    void addCustom(CustomDraw draw);
    /// Queues a read-back of a rectangle of the current target (target pixels, origin
    /// bottom-left); `done` gets the pixels, in order, at flush.
    void addReadback(int x, int y, int width, int height, ReadbackDone done);
    /// Runs everything queued and returns a rectangle of the current target, rows top-down;
    /// empty when the backend has no pixels (the null one) or the rectangle is empty.
    Image readBack(int x, int y, int width, int height);
    /// The whole default target, after everything queued.
    Image readFrame() { return readBack(0, 0, width_, height_); }

    /// Later commands draw into `target` until popRenderTarget(); pushes nest.
    void pushRenderTarget(RenderTarget* target);
    /// False (and nothing queued) when no target is pushed.
    bool popRenderTarget();
    /// Narrows drawing to `rect` (target pixels) intersected with the current scissor.
    void pushScissor(const Rect2& rect);
    void popScissor();
    /// Stencil state for the commands that follow; a clipping node sets and restores it.
    void setStencil(const StencilState& state);
    /// While true, quads write the stencil buffer: their whole quads count, not what shows.
    bool isWritingStencil() const { return writingStencil_; }

    /// The caller's next command covers `box` (target pixels) with opaque colour: the quads
    /// queued before it in this target are drawn only around the box, each through up to four
    /// scissors, and not at all when inside it. Every pixel comes out as before; the device
    /// just fills fewer. Nothing before a custom draw, a read-back or a change of target is
    /// touched (they may read what was drawn), nor quads that write the stencil; ignored
    /// while the stencil test is on or colour is masked (the cover may not reach every pixel).
    void occlude(const Rect2& box);
    /// Where the stencil of the current target may hold bits other than zero (target pixels),
    /// as far as this frame's commands tell: nothing after a whole stencil clear, then the
    /// boxes of the quads drawn while the stencil is written; everything (kEverywhere) in a
    /// target it has not seen cleared, or after a custom draw while writing. Lets a clipping
    /// node clear its bit over that much instead of the whole target.
    std::optional<Rect2> stencilMarkedArea() const { return stencilMarked_.back(); }
    /// Covers any target (sides up to Image::kMaxSide and far beyond), in target pixels.
    static constexpr Rect2 kEverywhere{-65536.f, -65536.f, 131072.f, 131072.f};

    /// 2x2 opaque white, premultiplied; the texture of untextured coloured quads.
    Texture2D* whiteTexture() const { return white_.get(); }
    /// Texture times vertex colour, premultiplied blending expected.
    ShaderProgram* defaultProgram() const { return defaultProgram_.get(); }

    /// Counts since beginFrame().
    const RenderStats& stats() const { return stats_; }
    /// Whether stats().pixels is kept: it costs a polygon clip per quad, so only benchmarks
    /// and tests turn it on. Off by default.
    void setCountingPixels(bool counting) { countingPixels_ = counting; }
    size_t queuedCommandCount() const { return commands_.size(); }

private:
    bool createDefaults();
    command::QuadBatch& batchFor(const QuadMaterial& material);
    void queueScissor();
    void countPixels(const Quad* quads, size_t count);
    void noteStencilWrites(const Quad* quads, size_t count);
    struct ScissorRect;
    ScissorRect currentClip() const;

    std::unique_ptr<RenderBackend> backend_;
    std::vector<RenderCommand> commands_;
    std::vector<Quad> quads_;
    /// Index of the batch still open to more quads, or -1.
    ptrdiff_t openBatch_ = -1;
    QuadMaterial openMaterial_;
    struct ScissorRect {
        int x, y, width, height;
        bool empty() const { return width <= 0 || height <= 0; }
    };
    /// A batch queued since the last barrier that occlude() may cut, and the clip it was
    /// queued under (the whole target when `scissored` is false).
    struct Occludable {
        size_t command;
        ScissorRect clip;
        bool scissored;
    };
    std::vector<Occludable> occludable_;
    std::vector<ScissorRect> scissors_;
    struct PushedTarget {
        RenderTarget* target;
        std::vector<ScissorRect> savedScissors;
    };
    std::vector<PushedTarget> targets_;
    RefPtr<Texture2D> white_;
    RefPtr<ShaderProgram> defaultProgram_;
    RefPtr<ShaderProgram> untintedProgram_;
    RenderStats stats_;
    /// stencilMarkedArea() of each target, the current one last.
    std::vector<std::optional<Rect2>> stencilMarked_{kEverywhere};
    bool writingStencil_ = false;
    bool testingStencil_ = false;
    bool writingColor_ = true;
    bool countingPixels_ = false;
    unsigned framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    float projection_[16] = {};
};

}  // namespace engine
