#include "engine/render/gles2/OffscreenFramebuffer.h"

#include "engine/render/gles2/GLES2.h"

namespace engine::gles2 {

std::unique_ptr<OffscreenFramebuffer> OffscreenFramebuffer::create(int width, int height)
{
    bool rgba8 = hasExtension("GL_OES_rgb8_rgba8") || !isEmbeddedContext();
    bool packed = hasExtension("GL_OES_packed_depth_stencil") || !isEmbeddedContext();
    if (!rgba8 || !packed) return nullptr;
    std::unique_ptr<OffscreenFramebuffer> self(new OffscreenFramebuffer());
    glGenFramebuffers(1, &self->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, self->framebuffer_);
    glGenRenderbuffers(1, &self->colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, self->colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, self->colorBuffer_);
    glGenRenderbuffers(1, &self->depthStencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, self->depthStencilBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, self->depthStencilBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, self->depthStencilBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return nullptr;
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return self;
}

OffscreenFramebuffer::~OffscreenFramebuffer()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthStencilBuffer_) glDeleteRenderbuffers(1, &depthStencilBuffer_);
}

void flush() { glFlush(); }

}  // namespace engine::gles2
