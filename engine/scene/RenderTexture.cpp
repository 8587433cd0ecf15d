#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {

/// Render textures begun and not yet ended; the last end() runs the queue.
int gOpenTextures = 0;

Renderer* directorRenderer()
{
    SceneContext* context = SceneContext::current();
    return context ? context->renderer : nullptr;
}

constexpr float kFar = 65536.f;

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, bool withDepthStencil)
{
    return createAutoreleased<RenderTexture>(width, height, withDepthStencil);
}

bool RenderTexture::init(int width, int height, bool withDepthStencil)
{
    if (target_ || !Node::init()) return false;
    if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) return false;
    target_ = RenderTarget::create(width, height, withDepthStencil);
    if (!target_) return false;
    withDepthStencil_ = withDepthStencil;

    // A fresh GL texture holds whatever the driver left in it.
    Renderer* renderer = directorRenderer();
    if (renderer && begin()) {
        renderer->clear({0.f, 0.f, 0.f, 0.f}, withDepthStencil);
        end();
    }

    sprite_ = Sprite::createWithTexture(target_->texture());
    if (!sprite_) return false;
    // The target's rows are bottom-up.
    sprite_->setFlippedY(true);
    sprite_->setPosition(float(width) * 0.5f, float(height) * 0.5f);
    addChild(sprite_);
    setContentSize({float(width), float(height)});
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

RenderTexture::~RenderTexture()
{
    // Left begun: the frame's next start drops the push; only the count must not stay raised.
    if (renderer_) --gOpenTextures;
}

bool RenderTexture::begin()
{
    Renderer* renderer = directorRenderer();
    if (!renderer || !target_ || renderer_) return false;
    renderer->pushRenderTarget(target_.get());
    StencilLevels::enterTarget(*renderer);
    renderer_ = renderer;
    ++gOpenTextures;
    return true;
}

bool RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil)
{
    if (!begin()) return false;
    stencil = std::clamp(stencil, 0, 255);
    renderer_->clear({r, g, b, a}, withDepthStencil_ && stencil == 0);
    if (withDepthStencil_ && stencil != 0) fillStencil(*renderer_, stencil);
    return true;
}

void RenderTexture::end()
{
    if (!renderer_) return;
    Renderer& renderer = *renderer_;
    renderer_ = nullptr;
    renderer.popRenderTarget();
    StencilLevels::leaveTarget(renderer);
    if (--gOpenTextures <= 0) {
        gOpenTextures = 0;
        renderer.flush();
    }
}

bool RenderTexture::drawNode(Node* node)
{
    if (!renderer_ || !node) return false;
    node->visit(*renderer_, Affine2::identity());
    return true;
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    bool wasBegun = isBegun();
    if (!wasBegun && !begin()) return;
    renderer_->clear({r, g, b, a});
    if (!wasBegun) end();
}

void RenderTexture::clearStencil(int value)
{
    if (!withDepthStencil_) return;
    bool wasBegun = isBegun();
    if (!wasBegun && !begin()) return;
    fillStencil(*renderer_, std::clamp(value, 0, 255));
    if (!wasBegun) end();
}

void RenderTexture::fillStencil(Renderer& renderer, int value)
{
    // Every fragment fails the test, and failing writes the value: no colour is touched.
    StencilState fill;
    fill.enabled = true;
    fill.func = CompareFunc::Never;
    fill.reference = uint8_t(value);
    fill.readMask = 0;
    fill.writeMask = 0xff;
    fill.stencilFail = StencilOp::Replace;
    fill.writeColor = false;
    renderer.setStencil(fill);
    renderer.addQuad(QuadCommand{{}, makeQuad({-kFar, -kFar, 2 * kFar, 2 * kFar}, {255, 255, 255, 255})});
    StencilLevels::restore(renderer);
}

void RenderTexture::renderNow()
{
    Renderer* renderer = renderer_ ? renderer_ : directorRenderer();
    if (renderer) renderer->flush();
}

Image RenderTexture::newImage()
{
    Renderer* renderer = renderer_ ? renderer_ : directorRenderer();
    if (!renderer || !target_) return {};
    renderer->pushRenderTarget(target_.get());
    // Read while the target is bound, after everything drawn into it before.
    Image image = renderer->readBack(0, 0, target_->width(), target_->height());
    renderer->popRenderTarget();
    renderer->flush();
    return image;
}

}  // namespace engine
