#include "engine/scene/NinePatchSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {

Rect2 defaultInsets(const Size2& picture)
{
    return {picture.width / 3.f, picture.height / 3.f, picture.width / 3.f, picture.height / 3.f};
}

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

/// Lengths of the three cells along one side: the caps keep theirs unless they do not fit.
void splitSide(float length, float startCap, float endCap, float out[3])
{
    float caps = startCap + endCap;
    if (caps > length) {
        float shrink = caps > 0.f ? length / caps : 0.f;
        out[0] = startCap * shrink;
        out[1] = 0.f;
        out[2] = length - out[0];
        return;
    }
    out[0] = startCap;
    out[1] = length - caps;
    out[2] = endCap;
}

}  // namespace

NinePatchSprite* NinePatchSprite::create(const std::string& file) { return create(file, Rect2{}); }

NinePatchSprite* NinePatchSprite::create(const std::string& file, const Rect2& capInsets)
{
    return createAutoreleased<NinePatchSprite>(file, capInsets);
}

NinePatchSprite* NinePatchSprite::createWithTexture(Texture2D* texture, const Rect2& rect, const Rect2& capInsets)
{
    return createAutoreleased<NinePatchSprite>(texture, rect, capInsets);
}

bool NinePatchSprite::init(const std::string& file, const Rect2& capInsets)
{
    Texture2D* texture = SceneContext::loadTexture(file);
    return texture && init(texture, Rect2{}, capInsets);
}

bool NinePatchSprite::init(Texture2D* texture, const Rect2& rect, const Rect2& capInsets)
{
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    const Size2 whole = texture->size();
    if (rect.size.width <= 0.f || rect.size.height <= 0.f) {
        rect_ = {Point2{}, whole};
    } else {
        // Kept inside the texture so that no uv reaches past it.
        float x = std::clamp(finiteOr(rect.origin.x, 0.f), 0.f, whole.width);
        float y = std::clamp(finiteOr(rect.origin.y, 0.f), 0.f, whole.height);
        rect_ = {x, y, std::min(finiteOr(rect.size.width, 0.f), whole.width - x),
                 std::min(finiteOr(rect.size.height, 0.f), whole.height - y)};
    }
    if (rect_.size.width <= 0.f || rect_.size.height <= 0.f) return false;
    setCapInsets(capInsets);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(rect_.size);
    return true;
}

void NinePatchSprite::setCapInsets(const Rect2& capInsets)
{
    const Size2& picture = rect_.size;
    if (capInsets.size.width <= 0.f && capInsets.size.height <= 0.f && capInsets.origin == Point2{}) {
        capInsets_ = defaultInsets(picture);
    } else {
        float x = std::clamp(finiteOr(capInsets.origin.x, 0.f), 0.f, picture.width);
        float y = std::clamp(finiteOr(capInsets.origin.y, 0.f), 0.f, picture.height);
        float w = std::clamp(finiteOr(capInsets.size.width, 0.f), 0.f, picture.width - x);
        float h = std::clamp(finiteOr(capInsets.size.height, 0.f), 0.f, picture.height - y);
        capInsets_ = {x, y, w, h};
    }
    localDirty_ = true;
}

void NinePatchSprite::setContentSize(const Size2& size)
{
    Size2 kept{std::max(0.f, finiteOr(size.width, 0.f)), std::max(0.f, finiteOr(size.height, 0.f))};
    Node::setContentSize(kept);
    localDirty_ = true;
}

void NinePatchSprite::rebuild()
{
    quadCount_ = 0;
    if (!texture_) return;
    const Size2& picture = rect_.size;
    const Size2& box = getContentSize();
    const float left = capInsets_.getMinX(), right = picture.width - capInsets_.getMaxX();
    const float top = capInsets_.getMinY(), bottom = picture.height - capInsets_.getMaxY();

    float widths[3], heights[3];  // heights from the bottom row up
    splitSide(box.width, left, right, widths);
    splitSide(box.height, bottom, top, heights);

    const float tw = std::max(1.f, float(texture_->width())), th = std::max(1.f, float(texture_->height()));
    // Texture edges of the cells: u left to right, v top to bottom.
    const float us[4] = {rect_.getMinX() / tw, (rect_.getMinX() + left) / tw, (rect_.getMaxX() - right) / tw,
                         rect_.getMaxX() / tw};
    const float vs[4] = {rect_.getMinY() / th, (rect_.getMinY() + top) / th, (rect_.getMaxY() - bottom) / th,
                         rect_.getMaxY() / th};

    float y = 0.f;
    for (int row = 0; row < 3; ++row) {
        float x = 0.f;
        const int band = 2 - row;  // the bottom row shows the picture's bottom band
        for (int column = 0; column < 3; ++column) {
            if (widths[column] > 0.f && heights[row] > 0.f) {
                local_[quadCount_++] = makeQuad({x, y, widths[column], heights[row]}, {255, 255, 255, 255}, us[column],
                                                vs[band], us[column + 1], vs[band + 1]);
            }
            x += widths[column];
        }
        y += heights[row];
    }
}

void NinePatchSprite::draw(Renderer& renderer, const Affine2& transform)
{
    if (!texture_) return;
    if (getDisplayedOpacity() == 0 && (blend_ == BlendFunc::premultiplied() || blend_ == BlendFunc::additive())) {
        return;
    }
    if (localDirty_) {
        rebuild();
        localDirty_ = false;
        worldDirty_ = true;
        colorDirty_ = true;
    }
    if (quadCount_ == 0) return;
    if (worldDirty_ || !(transform == lastTransform_)) {
        for (int i = 0; i < quadCount_; ++i) {
            const Quad& from = local_[i];
            Quad& to = world_[i];
            const QuadVertex* src[4] = {&from.bl, &from.br, &from.tl, &from.tr};
            QuadVertex* dst[4] = {&to.bl, &to.br, &to.tl, &to.tr};
            for (int k = 0; k < 4; ++k) {
                Point2 p = transform.apply(Point2{src[k]->x, src[k]->y});
                dst[k]->x = p.x;
                dst[k]->y = p.y;
                dst[k]->u = src[k]->u;
                dst[k]->v = src[k]->v;
            }
        }
        lastTransform_ = transform;
        worldDirty_ = false;
    }
    if (colorDirty_) {
        const Color3& c = getDisplayedColor();
        Pixel4 color = premultiply({c.r / 255.f, c.g / 255.f, c.b / 255.f, getDisplayedOpacity() / 255.f});
        for (int i = 0; i < quadCount_; ++i) world_[i].bl.color = world_[i].br.color = world_[i].tl.color = world_[i].tr.color = color;
        colorDirty_ = false;
    }
    renderer.addQuads(QuadMaterial{texture_.get(), nullptr, blend_}, world_, size_t(quadCount_));
}

}  // namespace engine
