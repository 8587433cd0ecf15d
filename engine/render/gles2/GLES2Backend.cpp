#include "engine/render/gles2/GLES2Backend.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/OrthoProjection.h"
#include "engine/render/gles2/GLES2.h"

namespace engine {

namespace {

// Serials are compared by programs shared between backends, so they come from one counter.
std::atomic<unsigned> projectionSerials{0};

GLenum glFactor(BlendFactor f)
{
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

GLenum glCompare(CompareFunc f)
{
    static const GLenum table[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return table[size_t(f) & 7];
}

GLenum glStencilOpOf(StencilOp op)
{
    static const GLenum table[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return table[size_t(op) & 7];
}

}  // namespace

GLES2Backend::~GLES2Backend()
{
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexBuffers_[0]) glDeleteBuffers(3, vertexBuffers_);
}

bool GLES2Backend::init()
{
    if (indexBuffer_) return true;
    // Every quad is the same two triangles, so one index buffer serves all frames.
    std::vector<GLushort> indices(size_t(kMaxQuadsPerDraw) * 6);
    for (unsigned q = 0; q < kMaxQuadsPerDraw; ++q) {
        GLushort v = GLushort(q * 4);
        GLushort* i = &indices[size_t(q) * 6];
        i[0] = v; i[1] = GLushort(v + 1); i[2] = GLushort(v + 2);
        i[3] = GLushort(v + 2); i[4] = GLushort(v + 1); i[5] = GLushort(v + 3);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(3, vertexBuffers_);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTextureSize_ = int(maxSize);
    return indexBuffer_ && vertexBuffers_[2] && glGetError() == GL_NO_ERROR;
}

void GLES2Backend::setDefaultTarget(unsigned framebuffer, int width, int height)
{
    default_ = {framebuffer, width, height};
}

void GLES2Backend::beginFrame()
{
    targets_.clear();
    scissor_ = {};
    stencil_ = {};
}

void GLES2Backend::endFrame()
{
    if (maxFramesInFlight_ <= 0 || ++framesInFlight_ < maxFramesInFlight_) return;
    glFinish();
    framesInFlight_ = 0;
}

void GLES2Backend::finish()
{
    glFinish();
    framesInFlight_ = 0;
}

void GLES2Backend::forgetState()
{
    program_ = nullptr;
    texture_ = ~0u;
    blendKnown_ = false;
    attributeBase_ = ~size_t(0);
}

void GLES2Backend::bindTarget(const Target& target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    orthoProjection(target.width, target.height, projection_);
    projectionSerial_ = ++projectionSerials;
}

void GLES2Backend::execute(const std::vector<RenderCommand>& commands, const Quad* quads, size_t quadCount,
                           RenderStats& stats)
{
    // Whatever ran since the last flush (texture uploads, other GL code) may have moved any state.
    forgetState();
    bindTarget(currentTarget());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    applyScissor(scissor_);
    applyStencil(stencil_);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (quadCount > 0) {
        unsigned slot = nextVertexBuffer_;
        nextVertexBuffer_ = (nextVertexBuffer_ + 1) % 3;
        currentVertexBuffer_ = vertexBuffers_[slot];
        glBindBuffer(GL_ARRAY_BUFFER, currentVertexBuffer_);
        // Storage is kept and rewritten: reallocating it each flush costs a fresh, page-faulting
        // block per frame on software drivers. Three buffers in turn keep a write from waiting
        // on a frame still being drawn.
        size_t bytes = quadCount * sizeof(Quad);
        if (bytes > vertexCapacity_[slot]) {
            vertexCapacity_[slot] = bytes + bytes / 4;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_[slot]), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), quads);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
    }

    for (const RenderCommand& command : commands) {
        if (auto* batch = std::get_if<command::QuadBatch>(&command)) {
            drawBatch(*batch, stats);
        } else if (auto* custom = std::get_if<command::Custom>(&command)) {
            runCustom(*custom, stats);
        } else if (auto* clearCommand = std::get_if<command::Clear>(&command)) {
            clear(*clearCommand);
        } else if (auto* push = std::get_if<command::PushTarget>(&command)) {
            if (!push->target) continue;
            targets_.push_back({push->target->handle(), push->target->width(), push->target->height()});
            bindTarget(targets_.back());
        } else if (std::holds_alternative<command::PopTarget>(command)) {
            if (targets_.empty()) continue;
            targets_.pop_back();
            bindTarget(currentTarget());
        } else if (auto* scissor = std::get_if<command::Scissor>(&command)) {
            applyScissor(*scissor);
        } else if (auto* stencil = std::get_if<command::Stencil>(&command)) {
            applyStencil(stencil->state);
        } else if (auto* readback = std::get_if<command::Readback>(&command)) {
            readBack(*readback);
        }
    }
}

void GLES2Backend::pointAttributesAt(size_t firstVertex)
{
    if (firstVertex == attributeBase_) return;
    attributeBase_ = firstVertex;
    const char* base = reinterpret_cast<const char*>(firstVertex * sizeof(QuadVertex));
    const GLsizei stride = sizeof(QuadVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, x));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, u));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(QuadVertex, color));
}

void GLES2Backend::drawBatch(const command::QuadBatch& batch, RenderStats& stats)
{
    if (batch.quadCount == 0 || !batch.program || !batch.texture) return;
    ShaderProgram* program = batch.program.get();
    program->setProjection(projection_, projectionSerial_);
    useProgram(*program);
    if (batch.texture->handle() != texture_) {
        texture_ = batch.texture->handle();
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    applyBlend(batch.blend);
    for (uint32_t done = 0; done < batch.quadCount;) {
        uint32_t count = std::min(batch.quadCount - done, kMaxQuadsPerDraw);
        pointAttributesAt(size_t(batch.firstQuad + done) * 4);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats.drawCalls;
        done += count;
    }
}

void GLES2Backend::useProgram(ShaderProgram& program)
{
    if (&program != program_) {
        glUseProgram(program.handle());
        program_ = &program;
    }
    sendUniforms(program);
}

void GLES2Backend::runCustom(const command::Custom& custom, RenderStats& stats)
{
    const Target& target = currentTarget();
    CustomDrawContext context;
    context.projection = projection_;
    context.projectionSerial = projectionSerial_;
    context.targetWidth = target.width;
    context.targetHeight = target.height;
    custom.draw(context);
    stats.drawCalls += context.drawCalls;
    // The callback may have changed anything.
    restoreState();
}

void GLES2Backend::readBack(const command::Readback& readback)
{
    Image image;
    const int width = readback.width, height = readback.height;
    if (width >= 1 && height >= 1 && width <= Image::kMaxSide && height <= Image::kMaxSide) {
        const size_t stride = size_t(width) * 4;
        std::vector<uint8_t> bottomUp(stride * size_t(height));
        while (glGetError() != GL_NO_ERROR) {
        }
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(readback.x, readback.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        if (glGetError() == GL_NO_ERROR) {
            std::vector<uint8_t> topDown(bottomUp.size());
            for (int row = 0; row < height; ++row) {
                std::memcpy(&topDown[stride * size_t(row)], &bottomUp[stride * size_t(height - 1 - row)], stride);
            }
            // What the framebuffer holds is premultiplied already: it was blended that way.
            image.initWithPixels(width, height, std::move(topDown), true);
        }
    }
    if (readback.done) readback.done(std::move(image));
    // The callback may have made or freed device objects.
    restoreState();
}

std::string GLES2Backend::deviceName() const
{
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void GLES2Backend::restoreState()
{
    const Target& target = currentTarget();
    forgetState();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, currentVertexBuffer_);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    applyScissor(scissor_);
    applyStencil(stencil_);
}

void GLES2Backend::clear(const command::Clear& clear)
{
    glClearColor(clear.color.r, clear.color.g, clear.color.b, clear.color.a);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clear.stencil) {
        glClearStencil(0);
        glStencilMask(0xff);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
    if (!stencil_.writeColor) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (clear.stencil) glStencilMask(stencil_.writeMask);
}

void GLES2Backend::applyBlend(BlendFunc blend)
{
    if (blendKnown_ && blend == blend_) return;
    if (blend.isDisabled()) {
        glDisable(GL_BLEND);
    } else {
        if (!blendKnown_ || blend_.isDisabled()) glEnable(GL_BLEND);
        glBlendFunc(glFactor(blend.src), glFactor(blend.dst));
    }
    blend_ = blend;
    blendKnown_ = true;
}

void GLES2Backend::applyScissor(const command::Scissor& scissor)
{
    scissor_ = scissor;
    if (!scissor.enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.x, scissor.y, std::max(0, scissor.width), std::max(0, scissor.height));
}

void GLES2Backend::applyStencil(const StencilState& state)
{
    stencil_ = state;
    GLboolean color = state.writeColor ? GL_TRUE : GL_FALSE;
    glColorMask(color, color, color, color);
    if (!state.enabled) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(glCompare(state.func), state.reference, state.readMask);
    glStencilMask(state.writeMask);
    glStencilOp(glStencilOpOf(state.stencilFail), glStencilOpOf(state.depthFail), glStencilOpOf(state.pass));
}

}  // namespace engine
