#pragma once
// One picture inside a texture: where it sits, whether the packer turned it, and how it
// was trimmed from the picture it was cut from.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    /// The whole of `rect` of `texture`, untrimmed. Autoreleased; null without a texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect2& rect);
    /// `rect`: texture pixels, origin at the top-left of the texture, size as the frame is shown
    /// (a rotated frame covers rect.size.height x rect.size.width pixels of the texture, stored
    /// turned 90 degrees clockwise). `offset`: how far the centre of the kept rectangle lies from
    /// the centre of the original picture, in points, y up. `originalSize`: the picture before
    /// trimming (zero or negative sides fall back to the rect's). Null for a negative or
    /// non-finite rect.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect2& rect, bool rotated, const Point2& offset,
                                          const Size2& originalSize);
    /// As above with the texture of `file` from the director's texture cache; null when it cannot be loaded.
    static SpriteFrame* create(const std::string& file, const Rect2& rect);
    static SpriteFrame* create(const std::string& file, const Rect2& rect, bool rotated, const Point2& offset,
                               const Size2& originalSize);

    bool init(Texture2D* texture, const Rect2& rect, bool rotated, const Point2& offset, const Size2& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect2& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point2& getOffset() const { return offset_; }
    const Size2& getOriginalSize() const { return originalSize_; }

    /// A new frame with the same fields and texture (autoreleased).
    SpriteFrame* clone() const;

    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect2 rect_;
    bool rotated_ = false;
    Point2 offset_;
    Size2 originalSize_;
};

}  // namespace engine
