#include "engine/scene/SpriteFrame.h"

#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect2& rect)
{
    return createWithTexture(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect2& rect, bool rotated,
                                            const Point2& offset, const Size2& originalSize)
{
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect2& rect)
{
    return create(file, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect2& rect, bool rotated, const Point2& offset,
                                 const Size2& originalSize)
{
    Texture2D* texture = SceneContext::loadTexture(file);
    return texture ? createWithTexture(texture, rect, rotated, offset, originalSize) : nullptr;
}

bool SpriteFrame::init(Texture2D* texture, const Rect2& rect, bool rotated, const Point2& offset,
                       const Size2& originalSize)
{
    if (!texture) return false;
    const float fields[] = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, offset.x, offset.y};
    for (float f : fields) {
        if (!std::isfinite(f)) return false;
    }
    if (rect.size.width < 0.f || rect.size.height < 0.f) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    auto usable = [](float side) { return std::isfinite(side) && side > 0.f; };
    originalSize_ = {usable(originalSize.width) ? originalSize.width : rect.size.width,
                     usable(originalSize.height) ? originalSize.height : rect.size.height};
    return true;
}

SpriteFrame* SpriteFrame::clone() const
{
    return createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

}  // namespace engine
