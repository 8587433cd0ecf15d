#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/TexelCoverage.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {

Rect2 wholeTexture(const Texture2D* texture) { return {Point2{}, texture->size()}; }

/// Smaller sprites are drawn whole: the device's work saved would not pay for a batch of its own.
constexpr float kSmallestTrimmedArea = 128.f * 128.f;
/// The share of the frame its drawn pieces may cover for the sprite to be drawn through them.
constexpr double kMostTrimmedShare = 0.75;

/// Whether a texel of transparent black leaves the target as it was.
bool zeroLeavesTarget(const BlendFunc& blend)
{
    return blend.dst == BlendFactor::One || blend.dst == BlendFactor::OneMinusSrcAlpha ||
           blend.dst == BlendFactor::OneMinusSrcColor;
}

/// The target pixels whose centres lie in `box` (half-open), so that boxes sharing an edge
/// share no pixel.
Rect2 pixelsCentredIn(const Rect2& box)
{
    const float x0 = std::ceil(box.getMinX() - 0.5f), x1 = std::ceil(box.getMaxX() - 0.5f);
    const float y0 = std::ceil(box.getMinY() - 0.5f), y1 = std::ceil(box.getMaxY() - 0.5f);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createAutoreleased<Sprite>(file); }

Sprite* Sprite::create(const std::string& file, const Rect2& rect) { return createAutoreleased<Sprite>(file, rect); }

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createAutoreleased<Sprite>(texture); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect2& rect, bool rotated)
{
    return createAutoreleased<Sprite>(texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createAutoreleased<Sprite>(frame); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file)
{
    Texture2D* texture = SceneContext::loadTexture(file);
    return texture && init(texture);
}

bool Sprite::init(const std::string& file, const Rect2& rect)
{
    Texture2D* texture = SceneContext::loadTexture(file);
    return texture && init(texture, rect, false);
}

bool Sprite::init(Texture2D* texture) { return texture && init(texture, wholeTexture(texture), false); }

bool Sprite::init(Texture2D* texture, const Rect2& rect, bool rotated)
{
    if (!texture) return false;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, {}, rect.size);
    return frame && init(frame);
}

bool Sprite::init(SpriteFrame* frame)
{
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

// --- picture ----------------------------------------------------------------------

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    if (frame != frame_.get()) {
        frame_ = frame;
        localDirty_ = true;
    }
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture) setSpriteFrame(SpriteFrame::createWithTexture(texture, wholeTexture(texture)));
}

bool Sprite::setTexture(const std::string& file)
{
    Texture2D* texture = SceneContext::loadTexture(file);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect2& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect2& rect, bool rotated, const Size2& untrimmedSize)
{
    if (!frame_) return;
    setSpriteFrame(SpriteFrame::createWithTexture(frame_->getTexture(), rect, rotated, {}, untrimmedSize));
}

void Sprite::setFlippedX(bool flipped)
{
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    localDirty_ = true;
}

void Sprite::setFlippedY(bool flipped)
{
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    localDirty_ = true;
}

void Sprite::setAnimationFrame(Ref* frame)
{
    if (auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame)) setSpriteFrame(spriteFrame);
}

// --- geometry ---------------------------------------------------------------------

Rect2 Sprite::drawnRect() const
{
    const Size2& box = frame_->getOriginalSize();
    const Rect2& rect = frame_->getRect();
    const Point2& offset = frame_->getOffset();
    float x = (box.width - rect.size.width) * 0.5f + offset.x;
    float y = (box.height - rect.size.height) * 0.5f + offset.y;
    if (flippedX_) x = box.width - x - rect.size.width;
    if (flippedY_) y = box.height - y - rect.size.height;
    return {x, y, rect.size.width, rect.size.height};
}

std::optional<Point2> Sprite::texturePixelAt(const Point2& nodePoint) const
{
    if (!frame_ || !frame_->getTexture()) return std::nullopt;
    Rect2 drawn = drawnRect();
    if (drawn.size.width <= 0.f || drawn.size.height <= 0.f || !drawn.containsPoint(nodePoint)) return std::nullopt;
    // Fractions across the picture as it was before packing: from its left and from its top.
    float fx = (nodePoint.x - drawn.getMinX()) / drawn.size.width;
    float fy = (drawn.getMaxY() - nodePoint.y) / drawn.size.height;
    if (flippedX_) fx = 1.f - fx;
    if (flippedY_) fy = 1.f - fy;
    const Rect2& rect = frame_->getRect();
    if (!frame_->isRotated()) {
        return Point2{rect.origin.x + fx * rect.size.width, rect.origin.y + fy * rect.size.height};
    }
    // Turned clockwise: the picture's top row is the stored region's right column.
    return Point2{rect.origin.x + (1.f - fy) * rect.size.height, rect.origin.y + fx * rect.size.width};
}

Point2 Sprite::contentPointOfTexel(Point2 texel) const
{
    const Rect2 drawn = drawnRect();
    const Rect2& rect = frame_->getRect();
    float fx, fy;
    if (!frame_->isRotated()) {
        fx = (texel.x - rect.origin.x) / rect.size.width;
        fy = (texel.y - rect.origin.y) / rect.size.height;
    } else {
        fy = 1.f - (texel.x - rect.origin.x) / rect.size.height;
        fx = (texel.y - rect.origin.y) / rect.size.width;
    }
    if (flippedX_) fx = 1.f - fx;
    if (flippedY_) fy = 1.f - fy;
    return {drawn.getMinX() + fx * drawn.size.width, drawn.getMaxY() - fy * drawn.size.height};
}

Rect2 Sprite::worldBoxOfTexels(float x0, float y0, float x1, float y1, const Affine2& transform) const
{
    const Point2 a = transform.apply(contentPointOfTexel({x0, y0}));
    const Point2 b = transform.apply(contentPointOfTexel({x1, y1}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void Sprite::rebuildCoverage(const Affine2& transform)
{
    drawnBoxes_.clear();
    hiddenBox_.reset();
    const TexelCoverage* coverage = frame_->getTexture()->coverage();
    const Rect2& rect = frame_->getRect();
    // A turned or slanted sprite's texel boxes are no boxes on the target.
    if (!coverage || transform.b != 0.f || transform.c != 0.f || rect.size.width <= 0.f || rect.size.height <= 0.f) {
        return;
    }
    // The frame's region of the texture, in texels.
    const float rx0 = rect.origin.x, ry0 = rect.origin.y;
    const float rx1 = rx0 + (frame_->isRotated() ? rect.size.height : rect.size.width);
    const float ry1 = ry0 + (frame_->isRotated() ? rect.size.width : rect.size.height);

    const Rect2 whole = worldBoxOfTexels(rx0, ry0, rx1, ry1, transform);
    if (whole.size.width * whole.size.height >= kSmallestTrimmedArea) {
        double drawnTexels = 0.0;
        std::vector<Rect2> boxes;
        for (const TexelRect& piece : coverage->drawn()) {
            const float x0 = std::max(rx0, float(piece.x)), x1 = std::min(rx1, float(piece.x + piece.width));
            const float y0 = std::max(ry0, float(piece.y)), y1 = std::min(ry1, float(piece.y + piece.height));
            if (x0 >= x1 || y0 >= y1) continue;
            drawnTexels += double(x1 - x0) * double(y1 - y0);
            const Rect2 pixels = pixelsCentredIn(worldBoxOfTexels(x0, y0, x1, y1, transform));
            if (pixels.size.width > 0.f && pixels.size.height > 0.f) boxes.push_back(pixels);
        }
        if (drawnTexels <= kMostTrimmedShare * double(rx1 - rx0) * double(ry1 - ry0)) {
            drawnBoxes_ = std::move(boxes);
            // Nothing shows at all: one empty box keeps the whole quad from being drawn.
            if (drawnBoxes_.empty()) drawnBoxes_.push_back(Rect2{});
        }
    }

    // Opaque texels hide what is under them where sampling reads nothing else: a texel in
    // from every side that has neighbours (the picture's own edges clamp to themselves).
    const TexelRect& opaque = coverage->opaque();
    if (opaque.empty()) return;
    float x0 = std::max(rx0, float(opaque.x)), x1 = std::min(rx1, float(opaque.x + opaque.width));
    float y0 = std::max(ry0, float(opaque.y)), y1 = std::min(ry1, float(opaque.y + opaque.height));
    if (x0 > 0.f) x0 += 1.f;
    if (y0 > 0.f) y0 += 1.f;
    if (x1 < float(coverage->width())) x1 -= 1.f;
    if (y1 < float(coverage->height())) y1 -= 1.f;
    if (x0 >= x1 || y0 >= y1) return;
    const Rect2 hidden = worldBoxOfTexels(x0, y0, x1, y1, transform);
    if (hidden.size.width * hidden.size.height >= kSmallestTrimmedArea) hiddenBox_ = hidden;
}

void Sprite::rebuildLocalQuad()
{
    Rect2 drawn = drawnRect();
    float x0 = drawn.getMinX(), x1 = drawn.getMaxX(), y0 = drawn.getMinY(), y1 = drawn.getMaxY();
    localCorners_[0] = {x0, y0};
    localCorners_[1] = {x1, y0};
    localCorners_[2] = {x0, y1};
    localCorners_[3] = {x1, y1};

    const Texture2D* texture = frame_->getTexture();
    const float width = texture->width() > 0 ? float(texture->width()) : 1.f;
    const float height = texture->height() > 0 ? float(texture->height()) : 1.f;
    const Rect2& rect = frame_->getRect();
    // The stored region: a turned frame lies on its side in the texture.
    const float regionWidth = frame_->isRotated() ? rect.size.height : rect.size.width;
    const float regionHeight = frame_->isRotated() ? rect.size.width : rect.size.height;
    const float left = rect.origin.x / width, right = (rect.origin.x + regionWidth) / width;
    const float top = rect.origin.y / height, bottom = (rect.origin.y + regionHeight) / height;

    struct Uv {
        float u, v;
    };
    // Texture coordinates of the picture's corners as it was before packing.
    Uv bl{left, bottom}, br{right, bottom}, tl{left, top}, tr{right, top};
    if (frame_->isRotated()) {
        // Stored turned clockwise: its top-left corner went to the region's top-right.
        tl = {right, top};
        tr = {right, bottom};
        br = {left, bottom};
        bl = {left, top};
    }
    if (flippedX_) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flippedY_) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    quad_.bl.u = bl.u, quad_.bl.v = bl.v;
    quad_.br.u = br.u, quad_.br.v = br.v;
    quad_.tl.u = tl.u, quad_.tl.v = tl.v;
    quad_.tr.u = tr.u, quad_.tr.v = tr.v;
}

// --- drawing ----------------------------------------------------------------------

void Sprite::draw(Renderer& renderer, const Affine2& transform)
{
    if (!frame_) return;
    Texture2D* texture = frame_->getTexture();
    if (!texture) return;
    // A fully transparent source changes nothing under these two blends.
    if (getDisplayedOpacity() == 0 && (blend_ == BlendFunc::premultiplied() || blend_ == BlendFunc::additive())) {
        return;
    }
    if (localDirty_) {
        rebuildLocalQuad();
        localDirty_ = false;
        worldDirty_ = true;
    }
    if (worldDirty_ || !(transform == lastTransform_)) {
        QuadVertex* corners[4] = {&quad_.bl, &quad_.br, &quad_.tl, &quad_.tr};
        for (int i = 0; i < 4; ++i) {
            Point2 p = transform.apply(localCorners_[i]);
            corners[i]->x = p.x;
            corners[i]->y = p.y;
        }
        lastTransform_ = transform;
        worldDirty_ = false;
        rebuildCoverage(transform);
    }
    if (colorDirty_) {
        const Color3& c = getDisplayedColor();
        Pixel4 color = premultiply({c.r / 255.f, c.g / 255.f, c.b / 255.f, getDisplayedOpacity() / 255.f});
        quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = color;
        colorDirty_ = false;
    }
    const QuadCommand command{QuadMaterial{texture, program_.get(), blend_}, quad_};
    // Only the default program is known to draw texture times colour, and only a clamped
    // texture samples nothing from beyond its edges.
    const bool plain = !program_ && texture->wrap() == TextureWrap::Clamp;
    if (hiddenBox_ && plain && getDisplayedOpacity() == 255 &&
        (blend_ == BlendFunc::premultiplied() || blend_ == BlendFunc::disabled())) {
        renderer.occlude(*hiddenBox_);
    }
    // Stencil marks come from the whole quad, whatever its texels.
    if (drawnBoxes_.empty() || !plain || !zeroLeavesTarget(blend_) || renderer.isWritingStencil()) {
        renderer.addQuad(command);
        return;
    }
    for (const Rect2& box : drawnBoxes_) {
        if (box.size.width <= 0.f || box.size.height <= 0.f) continue;
        renderer.pushScissor(box);
        renderer.addQuad(command);
        renderer.popScissor();
    }
}

}  // namespace engine
