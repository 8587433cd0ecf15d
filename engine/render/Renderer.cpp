/*
 * Turns drawing calls into an ordered command list plus one shared quad array, and runs both on
 * the backend at flush. Neighbouring quads of equal material grow one open batch, which is closed
 * by whatever must keep its place in the order, such as a clear, a scissor or a change of target.
 * The scissor, target and stencil-area stacks mirror what the queued commands will set, so clips
 * and pixel counts are worked out while queueing. An opaque cover may rewrite queued batches
 * before they run. init comes first; then a frame is beginFrame, drawing, endFrame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DefaultShaders.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/OrthoProjection.h"
#include "engine/render/QuadArea.h"
#include "engine/render/RenderTarget.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer()
{
    // Queued commands hold textures and programs; free them while the backend still exists.
    commands_.clear();
    white_.reset();
    defaultProgram_.reset();
    untintedProgram_.reset();
}

bool Renderer::init(GraphicsContext& context)
{
    return init(context.createBackend(), context.defaultFramebuffer(), context.width(), context.height());
}

bool Renderer::init(std::unique_ptr<RenderBackend> backend, unsigned framebuffer, int width, int height)
{
    // A second init is refused, as is a backend that fails to start; no member has changed by
    // then.
    if (backend_ || !backend || !backend->init()) return false;
    backend_ = std::move(backend);
    // Has to come before createDefaults(), because ShaderProgram::init builds on
    // RenderBackend::current().
    RenderBackend::makeCurrent(backend_.get());
    backend_->setDefaultTarget(framebuffer, width, height);
    framebuffer_ = framebuffer;
    width_ = width;
    height_ = height;
    orthoProjection(width, height, projection_);
    return createDefaults();
}

bool Renderer::createDefaults()
{
    white_ = Texture2D::createWithImage(Image(2, 2, {255, 255, 255, 255}), TextureFilter::Nearest);
    defaultProgram_ = ShaderProgram::create(shaders::kQuadVertex, shaders::kQuadFragment);
    untintedProgram_ = ShaderProgram::create(shaders::kUntintedQuadVertex, shaders::kUntintedQuadFragment);
    return white_ && defaultProgram_ && untintedProgram_;
}

void Renderer::setViewportSize(int width, int height)
{
    // The projection and the backend's default target both depend on the size, so they change
    // together below.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    orthoProjection(width, height, projection_);
    if (backend_) backend_->setDefaultTarget(framebuffer_, width, height);
}

void Renderer::beginFrame()
{
    commands_.clear();
    quads_.clear();
    openBatch_ = -1;
    stats_ = {};
    // Pushes a previous frame left open are dropped rather than leaking into this one.
    targets_.clear();
    scissors_.clear();
    // This stack has one entry more than targets_, the first for the default target, so back() is
    // valid with nothing pushed. What the stencil buffer holds at this point is unknown, so
    // everything counts as marked until a whole clear.
    stencilMarked_.assign(1, kEverywhere);
    writingStencil_ = false;
    testingStencil_ = false;
    writingColor_ = true;
    occludable_.clear();
    if (backend_) backend_->beginFrame();
}

void Renderer::endFrame()
{
    flush();
    if (backend_) backend_->endFrame();
}

void Renderer::finish()
{
    flush();
    if (backend_) backend_->finish();
}

// Hands commands and quads over together, since a batch refers to its quads by index into quads_,
// then empties both. The target and scissor stacks stay as they are and the stats add up, so a
// frame may flush several times.
void Renderer::flush()
{
    if (commands_.empty()) return;
    stats_.commands += unsigned(commands_.size());
    for (RenderCommand& command : commands_) {
        auto* batch = std::get_if<command::QuadBatch>(&command);
        // Decided this late because an open batch can still gain a tinted quad. A batch with a
        // program other than the default keeps it.
        if (batch && batch->untinted && batch->program == defaultProgram_) batch->program = untintedProgram_;
    }
    if (backend_) backend_->execute(commands_, quads_.data(), quads_.size(), stats_);
    commands_.clear();
    quads_.clear();
    openBatch_ = -1;
    occludable_.clear();
}

void Renderer::clear(Color4 color, bool stencil)
{
    commands_.emplace_back(command::Clear{color, stencil});
    // Quads queued after the clear must not join a batch that runs before it.
    openBatch_ = -1;
    // A clear keeps to the scissor, so only an unclipped one clears everything.
    if (stencil && scissors_.empty()) stencilMarked_.back().reset();
}

// Returns the open batch or starts a new one. The reference points into commands_, so it holds
// just until another command is queued; callers may append to quads_ meanwhile.
command::QuadBatch& Renderer::batchFor(const QuadMaterial& material)
{
    // Materials are compared as passed in, before null is replaced: a quad with a null texture and
    // one naming whiteTexture() draw alike but open separate batches.
    if (openBatch_ >= 0 && material == openMaterial_) {
        return std::get<command::QuadBatch>(commands_[size_t(openBatch_)]);
    }
    openMaterial_ = material;
    // The place the batch gets at the end of this method. An index survives a reallocation of
    // commands_, where a pointer would not.
    openBatch_ = ptrdiff_t(commands_.size());
    ++stats_.batches;
    command::QuadBatch batch;
    batch.texture = material.texture ? material.texture : white_.get();
    batch.program = material.program ? material.program : defaultProgram_.get();
    batch.blend = material.blend;
    // Quads go to the end of quads_ and one batch at most is open, so a batch is the unbroken run
    // of quadCount quads from here. This must be read before its first quad is appended.
    batch.firstQuad = uint32_t(quads_.size());
    // A batch that writes the stencil stays off the list: cutting it would lose marks as well as
    // colour. The entry is made before the batch is appended, so commands_.size() is the batch's
    // own index.
    if (!writingStencil_) {
        occludable_.push_back({commands_.size(), currentClip(), !scissors_.empty()});
    }
    return std::get<command::QuadBatch>(commands_.emplace_back(std::move(batch)));
}

namespace {

// The AND of the channels is 255 just when all four are: 255, 255, 254, 255 gives 254.
bool isOpaqueWhite(Pixel4 c) { return (c.r & c.g & c.b & c.a) == 255; }

bool isUntinted(const Quad& q)
{
    return isOpaqueWhite(q.bl.color) && isOpaqueWhite(q.br.color) && isOpaqueWhite(q.tl.color) &&
           isOpaqueWhite(q.tr.color);
}

}  // namespace

void Renderer::addQuad(const QuadCommand& quad)
{
    command::QuadBatch& batch = batchFor(quad.material);
    quads_.push_back(quad.quad);
    ++batch.quadCount;
    // One tinted corner switches the flag off for the whole batch, and later white quads do not
    // switch it back on.
    batch.untinted = batch.untinted && isUntinted(quad.quad);
    ++stats_.quads;
    if (countingPixels_) countPixels(&quad.quad, 1);
    if (writingStencil_) noteStencilWrites(&quad.quad, 1);
}

void Renderer::noteStencilWrites(const Quad* quads, size_t count)
{
    std::optional<Rect2>& marked = stencilMarked_.back();
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        const float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x}), x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
        const float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y}), y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
        if (!(x0 <= x1 && y0 <= y1)) {
            // NaN corners: where they land is anyone's guess.
            marked = kEverywhere;
            return;
        }
        // A pixel on the edge of the box belongs to the box's quad as to the marking one.
        const Rect2 box{x0 - 1.f, y0 - 1.f, x1 - x0 + 2.f, y1 - y0 + 2.f};
        // An empty optional means nothing is marked yet. Corners from x 10 to 20 give a box
        // starting at 9 with width 20 - 10 + 2 = 12, so it ends at 21.
        marked = marked ? marked->unionWithRect(box) : box;
    }
}

void Renderer::addQuads(const QuadMaterial& material, const Quad* quads, size_t count)
{
    if (!quads || count == 0) return;
    command::QuadBatch& batch = batchFor(material);
    quads_.insert(quads_.end(), quads, quads + count);
    batch.quadCount += uint32_t(count);
    // Stops at the first tinted quad, and does not look at all when the batch is tinted already.
    for (size_t i = 0; i < count && batch.untinted; ++i) batch.untinted = isUntinted(quads[i]);
    stats_.quads += unsigned(count);
    if (countingPixels_) countPixels(quads, count);
    if (writingStencil_) noteStencilWrites(quads, count);
}

void Renderer::countPixels(const Quad* quads, size_t count)
{
    double x0 = 0.0, y0 = 0.0, x1 = width_, y1 = height_;
    if (!targets_.empty()) {
        x1 = targets_.back().target->width();
        y1 = targets_.back().target->height();
    }
    if (!scissors_.empty()) {
        const ScissorRect& r = scissors_.back();
        // pushScissor() has already cut this rectangle to the target and the outer scissors, so it
        // replaces the bounds instead of being intersected with them.
        x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    }
    for (size_t i = 0; i < count; ++i) stats_.pixels += clippedQuadArea(quads[i], x0, y0, x1, y1);
}

void Renderer::addCustom(CustomDraw draw)
{
    if (!draw) return;
    commands_.emplace_back(command::Custom{std::move(draw)});
    openBatch_ = -1;
    occludable_.clear();
    // It may draw anywhere.
    if (writingStencil_) stencilMarked_.back() = kEverywhere;
}

void Renderer::addReadback(int x, int y, int width, int height, ReadbackDone done)
{
    if (!done) return;
    commands_.emplace_back(command::Readback{x, y, width, height, std::move(done)});
    openBatch_ = -1;
    occludable_.clear();
}

Image Renderer::readBack(int x, int y, int width, int height)
{
    Image image;
    // Capturing the local by reference works because flush() empties the queue before this method
    // returns. If no pixels are delivered, the image stays empty.
    addReadback(x, y, width, height, [&image](Image pixels) { image = std::move(pixels); });
    flush();
    return image;
}

void Renderer::pushRenderTarget(RenderTarget* target)
{
    if (!target) return;
    // The scissors are in the outer target's pixels, so they are put away and the new target
    // starts unclipped; the clear() gives the moved-from vector a known state. The entry holds a
    // plain pointer whose size is read for later clips, so the target must live until it is
    // popped.
    targets_.push_back({target, std::move(scissors_)});
    scissors_.clear();
    stencilMarked_.push_back(kEverywhere);
    commands_.emplace_back(command::PushTarget{target});
    commands_.emplace_back(command::Scissor{});
    openBatch_ = -1;
    // The listed clips are in the pixels of the target they were queued for, so a cover drawn in
    // another target must not meet them.
    occludable_.clear();
}

bool Renderer::popRenderTarget()
{
    if (targets_.empty()) return false;
    scissors_ = std::move(targets_.back().savedScissors);
    targets_.pop_back();
    stencilMarked_.pop_back();
    commands_.emplace_back(command::PopTarget{});
    // Queues the outer target's own scissor again after the switch, and closes the open batch as
    // well.
    queueScissor();
    occludable_.clear();
    return true;
}

void Renderer::pushScissor(const Rect2& rect)
{
    // Whole pixels covering the rectangle, so that a clip never loses a partly covered edge,
    // kept within the target: the rectangle of a node scaled out of all proportion would
    // overflow an int (and its width with it), and drivers mishandle boxes far outside.
    const RenderTarget* target = targets_.empty() ? nullptr : targets_.back().target;
    const double width = target ? target->width() : width_, height = target ? target->height() : height_;
    // NaN becomes 0 because converting it to int is undefined; infinities end up at an edge of the
    // target.
    auto pixel = [](double v, double limit) { return std::isnan(v) ? 0 : int(std::clamp(v, 0.0, limit)); };
    // In a target 800 wide, x from 10.2 to 20.5 becomes 10 to 21, and x from -5 to 900 becomes 0
    // to 800.
    int x0 = pixel(std::floor(double(rect.getMinX())), width), y0 = pixel(std::floor(double(rect.getMinY())), height);
    int x1 = pixel(std::ceil(double(rect.getMaxX())), width), y1 = pixel(std::ceil(double(rect.getMaxY())), height);
    if (!scissors_.empty()) {
        const ScissorRect& outer = scissors_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    // Rectangles that do not meet give a width or height of 0. The entry is pushed all the same,
    // so that the matching popScissor() removes this one and not an outer one.
    scissors_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    queueScissor();
}

void Renderer::popScissor()
{
    if (scissors_.empty()) return;
    scissors_.pop_back();
    queueScissor();
}

// Queues the top of the stack as the scissor for what follows, or a default command when the stack
// is empty. The open batch ends here because one batch is drawn under one scissor.
void Renderer::queueScissor()
{
    command::Scissor scissor;
    if (!scissors_.empty()) {
        const ScissorRect& r = scissors_.back();
        scissor = {true, r.x, r.y, r.width, r.height};
    }
    commands_.emplace_back(scissor);
    openBatch_ = -1;
}

void Renderer::setStencil(const StencilState& state)
{
    commands_.emplace_back(command::Stencil{state});
    openBatch_ = -1;
    // With the test off the buffer is left alone, whatever the write mask.
    writingStencil_ = state.enabled && state.writeMask != 0;
    // Kept apart from writing: a test that writes nothing can still hold back pixels of a cover,
    // which occlude() has to know.
    testingStencil_ = state.enabled;
    writingColor_ = state.writeColor;
}

// The clip in force at this point of the queue. It must agree with the last queued scissor, as
// occlude() restores a batch's scissor from the copy taken here.
Renderer::ScissorRect Renderer::currentClip() const
{
    if (!scissors_.empty()) return scissors_.back();
    const RenderTarget* target = targets_.empty() ? nullptr : targets_.back().target;
    return {0, 0, target ? target->width() : width_, target ? target->height() : height_};
}

namespace {

// Checked against the whole list of batches that may still be cut, so uncut ones count too.
constexpr size_t kMostCutBatches = 64;
// A hidden part of 64 by 64 pixels, 4096, is worth a cut; one of 63 by 65, 4095, is not.
constexpr long kLeastHiddenPixels = 64L * 64L;

// The helpers are templates because ScissorRect is private to Renderer: free functions cannot name
// it but can be handed it. Rectangles that do not meet give a zero width or height here, never a
// negative one.
template <typename R>
R intersection(const R& a, const R& b)
{
    const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.width, b.x + b.width);
    const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.height, b.y + b.height);
    return R{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

/// Whole pixels around every corner of the quads; empty for none (or NaN corners: then
/// nothing is cut).
template <typename R>
R pixelBoundsOf(const Quad* quads, uint32_t count)
{
    // Starting inside out makes a count of 0 fail the x0 <= x1 check further down and come out
    // empty.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (uint32_t i = 0; i < count; ++i) {
        for (const QuadVertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
            if (!(std::isfinite(v->x) && std::isfinite(v->y))) return R{0, 0, 0, 0};
            x0 = std::min(x0, double(v->x)), x1 = std::max(x1, double(v->x));
            y0 = std::min(y0, double(v->y)), y1 = std::max(y1, double(v->y));
        }
    }
    if (!(x0 <= x1 && y0 <= y1)) return R{0, 0, 0, 0};
    // Within these limits the width is at most 2e9, which still fits an int. Corners from x 3.4 to
    // 7.2 give 3 to 8, width 5.
    auto whole = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    const int ix0 = whole(std::floor(x0)), iy0 = whole(std::floor(y0));
    return R{ix0, iy0, whole(std::ceil(x1)) - ix0, whole(std::ceil(y1)) - iy0};
}

/// What of `outer` lies outside `hole` (which it meets), as up to four rectangles: the rows
/// below and above the hole across the whole of `outer`, then the two sides beside it.
template <typename R>
int around(const R& outer, const R& hole, R* parts)
{
    const int x0 = std::max(outer.x, hole.x), x1 = std::min(outer.x + outer.width, hole.x + hole.width);
    const int y0 = std::max(outer.y, hole.y), y1 = std::min(outer.y + outer.height, hole.y + hole.height);
    if (x0 >= x1 || y0 >= y1) {
        parts[0] = outer;
        return 1;
    }
    int n = 0;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) parts[n++] = R{x, y, w, h};
    };
    // For an outer of 800 by 600 at the origin and a hole of 200 by 200 at (100, 100): 800 by 100
    // below, 800 by 300 above, 100 by 200 on the left and 500 by 200 on the right. That is 440000
    // pixels, the 480000 of the outer less the hole's 40000, with no pixel in two parts, so
    // blended quads are not drawn twice.
    add(outer.x, outer.y, outer.width, y0 - outer.y);
    add(outer.x, y1, outer.width, outer.y + outer.height - y1);
    add(outer.x, y0, x0 - outer.x, y1 - y0);
    add(x1, y0, outer.x + outer.width - x1, y1 - y0);
    return n;
}

}  // namespace

// Rebuilds the command list with each listed batch kept, dropped or split around the box. It must
// be called before the cover is queued; a cover already in the list would be cut by its own box.
void Renderer::occlude(const Rect2& box)
{
    if (testingStencil_ || !writingColor_ || occludable_.empty()) return;
    // Only whole pixels inside the box, and only where the cover itself may draw.
    auto inward = [](float lo, float hi, int& from, int& to) {
        // Also refuses NaN. A box from 10.3 to 20.7 gives 11 to 20; one from 10.2 to 10.8 holds no
        // whole pixel and gives false.
        if (!(lo <= hi)) return false;
        from = int(std::clamp(std::ceil(double(lo)), -1e9, 1e9));
        to = int(std::clamp(std::floor(double(hi)), -1e9, 1e9));
        return from < to;
    };
    int x0, x1, y0, y1;
    if (!inward(box.getMinX(), box.getMaxX(), x0, x1) || !inward(box.getMinY(), box.getMaxY(), y0, y1)) return;
    const ScissorRect clip = currentClip();
    x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
    x1 = std::min(x1, clip.x + clip.width), y1 = std::min(y1, clip.y + clip.height);
    const ScissorRect hole{x0, y0, x1 - x0, y1 - y0};
    if (hole.empty()) return;

    std::vector<RenderCommand> rebuilt;
    // A cut batch becomes at most four scissors, four copies and one restoring scissor, nine
    // commands.
    rebuilt.reserve(commands_.size() + 9 * occludable_.size());
    std::vector<Occludable> remaining;
    size_t next = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        // Entries are in the order of their commands, so one cursor is enough. Other commands move
        // across unchanged and in order.
        if (next == occludable_.size() || occludable_[next].command != i) {
            rebuilt.push_back(std::move(commands_[i]));
            continue;
        }
        const Occludable entry = occludable_[next++];
        const command::QuadBatch& batch = std::get<command::QuadBatch>(commands_[i]);
        // Cut only where the batch's quads are: a batch beside the cover keeps its one draw,
        // and the scissors around the cover hug what it draws.
        const ScissorRect reach = intersection(entry.clip, pixelBoundsOf<ScissorRect>(quads_.data() + batch.firstQuad, batch.quadCount));
        const ScissorRect hidden = intersection(reach, hole);
        ScissorRect parts[4];
        // n is 0 both when nothing is hidden and when everything is. In the second case a batch
        // that gets past the next test is dropped, as neither loop nor restore below adds a
        // command.
        const int n = hidden.empty() ? 0 : around(reach, hole, parts);
        // A cut costs the device up to three more draws: worth it for a good many pixels
        // only. Covers over covers cut the batches ever finer; past a point drawing whole is
        // cheaper, and as right.
        if (hidden.empty() || (long(hidden.width) * hidden.height < kLeastHiddenPixels) ||
            remaining.size() + size_t(n) > kMostCutBatches) {
            // Listed again under its index in the new list, so a later cover can still cut it.
            remaining.push_back({rebuilt.size(), entry.clip, entry.scissored});
            rebuilt.push_back(std::move(commands_[i]));
            continue;
        }
        if (countingPixels_) {
            const Quad* quads = quads_.data() + batch.firstQuad;
            for (uint32_t q = 0; q < batch.quadCount; ++q) {
                const ScissorRect& c = entry.clip;
                // Takes back what was counted for the whole batch under its clip, then adds what
                // each part will draw, so the total matches the cut commands.
                stats_.pixels -= clippedQuadArea(quads[q], c.x, c.y, c.x + c.width, c.y + c.height);
                for (int k = 0; k < n; ++k) {
                    const ScissorRect& p = parts[k];
                    stats_.pixels += clippedQuadArea(quads[q], p.x, p.y, p.x + p.width, p.y + p.height);
                }
            }
        }
        for (int k = 0; k < n; ++k) {
            rebuilt.emplace_back(command::Scissor{true, parts[k].x, parts[k].y, parts[k].width, parts[k].height});
            remaining.push_back({rebuilt.size(), parts[k], true});
            // The copies share one run in quads_, and the scissor before each picks its part. The
            // new entry carries that part as its clip, so the next cover cuts within it.
            rebuilt.push_back(batch);
        }
        if (n > 0) {
            // Later commands were queued expecting the batch's own scissor, so it is put back
            // after the last part.
            const ScissorRect& c = entry.clip;
            rebuilt.emplace_back(entry.scissored ? command::Scissor{true, c.x, c.y, c.width, c.height} : command::Scissor{});
        }
    }
    commands_ = std::move(rebuilt);
    occludable_ = std::move(remaining);
    // Indices have shifted, and a cover joining a cut batch would be drawn inside that one part
    // alone.
    openBatch_ = -1;
}

}  // namespace engine
