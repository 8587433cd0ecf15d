#pragma once
// An offscreen framebuffer the renderer can draw into, with a texture to show the result.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DeviceLink.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Colour texture plus an optional depth24/stencil8 buffer (needed by clipping inside it).
/// The texture's rows are bottom-up, as GL writes them: draw it with v flipped.
class RenderTarget : public Ref {
public:
    /// Autoreleased; null without a current backend or when it cannot make a complete
    /// framebuffer of this size.
    static RenderTarget* create(int width, int height, bool withStencil = true);
    bool init(int width, int height, bool withStencil);

    Texture2D* texture() const { return texture_.get(); }
    int width() const { return texture_ ? texture_->width() : 0; }
    int height() const { return texture_ ? texture_->height() : 0; }
    /// The backend's name of the framebuffer, for the backend.
    DeviceHandle handle() const { return handle_; }

    RenderTarget() = default;

protected:
    ~RenderTarget() override;

private:
    RefPtr<Texture2D> texture_;
    DeviceLink device_;
    DeviceHandle handle_ = 0;
};

}  // namespace engine
