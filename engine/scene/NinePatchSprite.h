#pragma once
// A picture that stretches like a panel: cut into a 3 x 3 grid by its cap insets, its four
// corners keep their size, the edges stretch along their length and the centre both ways.
// Drawn as nine quads in one batch, in the node's colour and opacity as sprites are.
//
// The content size starts as the picture's size; setContentSize() is the stretched size.
// When it is smaller than the two corners together, the corners shrink in proportion
// (and the middle row or column vanishes) rather than overlap.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class NinePatchSprite : public Node {
public:
    /// The whole picture `file` (asset name or path, through the director's texture cache)
    /// with the default insets: a third of the picture on each side. Null when it cannot be
    /// loaded. Autoreleased.
    static NinePatchSprite* create(const std::string& file);
    /// `capInsets` is the centre cell, in pixels from the picture's top-left corner.
    static NinePatchSprite* create(const std::string& file, const Rect2& capInsets);
    /// `rect` of `texture` (pixels from its top-left); a zero rect means the whole texture.
    /// A zero `capInsets` means the default thirds. Null without a texture.
    static NinePatchSprite* createWithTexture(Texture2D* texture, const Rect2& rect = {}, const Rect2& capInsets = {});

    bool init(const std::string& file, const Rect2& capInsets);
    bool init(Texture2D* texture, const Rect2& rect, const Rect2& capInsets);

    /// The centre cell in pixels of the picture (from its top-left); clamped into the
    /// picture. A zero rect brings back the default thirds.
    void setCapInsets(const Rect2& capInsets);
    const Rect2& getCapInsets() const { return capInsets_; }

    /// The picture's own size in pixels (the content size before any stretch).
    Size2 getOriginalSize() const { return rect_.size; }
    Texture2D* getTexture() const { return texture_.get(); }

    /// Premultiplied "over" by default.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void setContentSize(const Size2& size) override;
    void draw(Renderer& renderer, const Affine2& transform) override;

    NinePatchSprite() = default;

protected:
    void colorDirtied() override { colorDirty_ = true; }

private:
    void rebuild();

    RefPtr<Texture2D> texture_;
    Rect2 rect_;       // of the texture, pixels from its top-left
    Rect2 capInsets_;  // of the picture, pixels from its top-left
    BlendFunc blend_ = BlendFunc::premultiplied();

    // Nine quads in content space with their uv, rebuilt when size or insets change;
    // `world_` is them through the transform of the last draw.
    Quad local_[9];
    Quad world_[9];
    int quadCount_ = 0;
    Affine2 lastTransform_;
    bool localDirty_ = true;
    bool worldDirty_ = true;
    bool colorDirty_ = true;
};

}  // namespace engine
