/*
 * Creates an empty texture and a framebuffer around it on the current backend, and deletes the
 * framebuffer through the same device link when the target goes.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/RenderBackend.h"

namespace engine {

RenderTarget* RenderTarget::create(int width, int height, bool withStencil)
{
    return createAutoreleased<RenderTarget>(width, height, withStencil);
}

bool RenderTarget::init(int width, int height, bool withStencil)
{
    RenderBackend* backend = RenderBackend::current();
    if (handle_ || !backend) return false;
    texture_ = Texture2D::createEmpty(width, height);
    if (!texture_) return false;
    handle_ = backend->createRenderTarget(texture_->handle(), width, height, withStencil);
    if (!handle_) {
        // With the texture gone width() and height() are 0 again, and init may be retried.
        texture_.reset();
        return false;
    }
    device_ = DeviceLink(backend);
    return true;
}

RenderTarget::~RenderTarget()
{
    if (RenderBackend* backend = device_.backend(); backend && handle_) backend->deleteRenderTarget(handle_);
}

}  // namespace engine
