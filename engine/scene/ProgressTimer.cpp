#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

float clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

/// Moves [lo, hi] inside [0, 1] without changing its length (which is at most 1).
void pushInside(float& lo, float& hi)
{
    if (lo < 0.f) {
        hi -= lo;
        lo = 0.f;
    }
    if (hi > 1.f) {
        lo -= hi - 1.f;
        hi = 1.f;
    }
    lo = clamp01(lo);
    hi = clamp01(hi);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite)
{
    if (!sprite || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (!sprite) return;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
    localDirty_ = true;
}

void ProgressTimer::setMidpoint(const Point2& midpoint)
{
    if (std::isnan(midpoint.x) || std::isnan(midpoint.y)) return;
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
    localDirty_ = true;
}

void ProgressTimer::setBarChangeRate(const Point2& rate)
{
    if (std::isnan(rate.x) || std::isnan(rate.y)) return;
    barChangeRate_ = {clamp01(rate.x), clamp01(rate.y)};
    localDirty_ = true;
}

void ProgressTimer::setPercentage(float percent)
{
    float kept = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
    if (kept == percentage_) return;
    percentage_ = kept;
    localDirty_ = true;
}

void ProgressTimer::rebuild()
{
    visibleBar_ = false;
    SpriteFrame* frame = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    builtFrame_ = frame;
    builtFlipX_ = sprite_ && sprite_->isFlippedX();
    builtFlipY_ = sprite_ && sprite_->isFlippedY();
    if (!frame || !frame->getTexture()) return;

    const float alpha = percentage_ / 100.f;
    const Point2 half{((1.f - barChangeRate_.x) + alpha * barChangeRate_.x) * 0.5f,
                      ((1.f - barChangeRate_.y) + alpha * barChangeRate_.y) * 0.5f};
    float x0 = midpoint_.x - half.x, x1 = midpoint_.x + half.x;
    float y0 = midpoint_.y - half.y, y1 = midpoint_.y + half.y;
    pushInside(x0, x1);
    pushInside(y0, y1);

    // The shown part of the box, cut to where the picture actually has pixels (trim).
    const Size2& box = frame->getOriginalSize();
    const Rect2 drawn = sprite_->drawnRect();
    float left = std::max(x0 * box.width, drawn.getMinX()), right = std::min(x1 * box.width, drawn.getMaxX());
    float bottom = std::max(y0 * box.height, drawn.getMinY()), top = std::min(y1 * box.height, drawn.getMaxY());
    if (!(right > left) || !(top > bottom)) return;

    const Texture2D* texture = frame->getTexture();
    const float tw = std::max(1, texture->width()), th = std::max(1, texture->height());
    struct Corner {
        QuadVertex* vertex;
        Point2 at;
    };
    const Corner corners[4] = {{&local_.bl, {left, bottom}}, {&local_.br, {right, bottom}},
                               {&local_.tl, {left, top}}, {&local_.tr, {right, top}}};
    for (const Corner& corner : corners) {
        // Through the sprite's own mapping, so trim, turned frames and flips all hold.
        std::optional<Point2> pixel = sprite_->texturePixelAt(corner.at);
        if (!pixel) return;
        corner.vertex->x = corner.at.x;
        corner.vertex->y = corner.at.y;
        corner.vertex->u = pixel->x / tw;
        corner.vertex->v = pixel->y / th;
    }
    visibleBar_ = true;
}

void ProgressTimer::draw(Renderer& renderer, const Affine2& transform)
{
    if (!sprite_) return;
    if (sprite_->getSpriteFrame() != builtFrame_.get() || sprite_->isFlippedX() != builtFlipX_ ||
        sprite_->isFlippedY() != builtFlipY_) {
        localDirty_ = true;
    }
    if (localDirty_) {
        rebuild();
        localDirty_ = false;
        worldDirty_ = true;
    }
    if (!visibleBar_) return;

    const Color3& own = getDisplayedColor();
    const Color3& tint = sprite_->getColor();
    const float opacity = getDisplayedOpacity() / 255.f * sprite_->getOpacity() / 255.f;
    const BlendFunc& blend = sprite_->getBlendFunc();
    if (opacity <= 0.f && (blend == BlendFunc::premultiplied() || blend == BlendFunc::additive())) return;

    if (worldDirty_ || !(transform == lastTransform_)) {
        const QuadVertex* src[4] = {&local_.bl, &local_.br, &local_.tl, &local_.tr};
        QuadVertex* dst[4] = {&world_.bl, &world_.br, &world_.tl, &world_.tr};
        for (int k = 0; k < 4; ++k) {
            Point2 p = transform.apply(Point2{src[k]->x, src[k]->y});
            *dst[k] = *src[k];
            dst[k]->x = p.x;
            dst[k]->y = p.y;
        }
        lastTransform_ = transform;
        worldDirty_ = false;
    }
    Pixel4 color = premultiply({own.r / 255.f * tint.r / 255.f, own.g / 255.f * tint.g / 255.f,
                                own.b / 255.f * tint.b / 255.f, opacity});
    world_.bl.color = world_.br.color = world_.tl.color = world_.tr.color = color;
    renderer.addQuad(QuadCommand{QuadMaterial{sprite_->getTexture(), sprite_->getProgram(), blend}, world_});
}

}  // namespace engine
