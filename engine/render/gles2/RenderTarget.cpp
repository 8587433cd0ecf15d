// RenderTarget on GLES 2.0. The stencil needs OES_packed_depth_stencil (Mesa, ANGLE and
// every WebGL have it); without it the target is made without stencil.

#include "engine/render/RenderTarget.h"

#include "engine/render/gles2/GLES2.h"

namespace engine {

RenderTarget* RenderTarget::create(int width, int height, bool withStencil)
{
    return createAutoreleased<RenderTarget>(width, height, withStencil);
}

bool RenderTarget::init(int width, int height, bool withStencil)
{
    if (framebuffer_) return false;
    texture_ = Texture2D::createEmpty(width, height);
    if (!texture_) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glName(), 0);
    if (withStencil && gles2::hasExtension("GL_OES_packed_depth_stencil")) {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return complete;
}

RenderTarget::~RenderTarget()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
}

}  // namespace engine
