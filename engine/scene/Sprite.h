#pragma once
// A node showing one sprite frame: a rectangle of a texture, maybe trimmed or turned by the
// sheet packer, drawn as one quad in the colour and opacity of the node.
//
// The content size is the frame's original (untrimmed) size, so a trimmed frame keeps its
// place and its bounding box across an animation. The anchor is the middle by default.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/AnimationFrameTarget.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node, public AnimationFrameTarget {
public:
    /// A sprite with no picture (draws nothing until given a frame or a texture). Autoreleased.
    static Sprite* create();
    /// The whole picture `file` (an asset name or a path) from the director's texture cache;
    /// null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    /// `rect` of the picture, in pixels from its top-left corner.
    static Sprite* create(const std::string& file, const Rect2& rect);
    /// Null without a texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect2& rect, bool rotated = false);
    /// Null without a frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the sprite-frame cache; null when the cache has none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect2& rect);
    bool init(Texture2D* texture);
    bool init(Texture2D* texture, const Rect2& rect, bool rotated);
    bool init(SpriteFrame* frame);

    // --- picture --------------------------------------------------------------
    /// Shows `frame` (retained) and takes its original size as the content size; null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    /// The cached frame of that name; false (and nothing changed) when there is none.
    bool setSpriteFrame(const std::string& name);
    /// The frame shown; null for a sprite with no picture. Textures and rects set directly
    /// show through a frame the sprite makes for them.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame_.get() == frame; }

    /// Shows the whole of `texture`; null is ignored.
    void setTexture(Texture2D* texture);
    /// Shows the whole picture `file`; false (and nothing changed) when it cannot be loaded.
    bool setTexture(const std::string& file);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    /// Shows `rect` of the current texture, untrimmed; the content size becomes the rect's size.
    void setTextureRect(const Rect2& rect);
    /// As above, turned by the packer and cut from a picture of `untrimmedSize` (centred in it).
    void setTextureRect(const Rect2& rect, bool rotated, const Size2& untrimmedSize);
    /// In texture pixels from the top-left; a zero rect without a picture.
    Rect2 getTextureRect() const { return frame_ ? frame_->getRect() : Rect2{}; }
    bool isTextureRectRotated() const { return frame_ && frame_->isRotated(); }

    /// Mirrors the picture inside its content box (trim offsets are mirrored with it).
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    /// Premultiplied "over" by default.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    /// Null (the default) draws with the renderer's textured program. Retained.
    void setProgram(ShaderProgram* program) { program_ = program; }
    ShaderProgram* getProgram() const { return program_.get(); }

    /// The texture pixel (x from the left, y from the top, fractional) shown at `nodePoint`
    /// (content space, y up), through trim, turn and flips; nullopt where the sprite shows
    /// nothing (outside the kept rectangle, or no picture).
    std::optional<Point2> texturePixelAt(const Point2& nodePoint) const;

    // --- drawing --------------------------------------------------------------
    void draw(Renderer& renderer, const Affine2& transform) override;

    // --- frame animations -----------------------------------------------------
    /// Shows `frame` when it is a SpriteFrame; anything else is ignored.
    void setAnimationFrame(Ref* frame) override;
    Ref* getAnimationFrame() const override { return frame_.get(); }

    /// Where the frame's kept (trimmed) rectangle sits in content space, after flips.
    /// Needs a frame.
    Rect2 drawnRect() const;

    Sprite() = default;

protected:
    void colorDirtied() override { colorDirty_ = true; }

private:
    void rebuildLocalQuad();
    /// Where in content space the texture pixel `texel` (from the top-left) is shown.
    Point2 contentPointOfTexel(Point2 texel) const;
    /// The world box (after `transform`, which must not turn) showing texels [x0, x1) x [y0, y1).
    Rect2 worldBoxOfTexels(float x0, float y0, float x1, float y1, const Affine2& transform) const;
    /// drawnBoxes_ and hiddenBox_ for the frame under `transform`.
    void rebuildCoverage(const Affine2& transform);

    RefPtr<SpriteFrame> frame_;
    RefPtr<ShaderProgram> program_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    bool flippedX_ = false;
    bool flippedY_ = false;

    // Cached quad: corners in content space (bl, br, tl, tr) and the world quad made from
    // them with the transform of the last draw. uv and colour live in the world quad.
    Point2 localCorners_[4];
    Quad quad_;
    Affine2 lastTransform_;
    // From the texture's coverage, for the last transform: the whole target pixels the quad
    // needs drawing in (empty: draw it whole), and the pixels its opaque texels hide.
    std::vector<Rect2> drawnBoxes_;
    std::optional<Rect2> hiddenBox_;
    bool localDirty_ = true;
    bool worldDirty_ = true;
    bool colorDirty_ = true;
};

}  // namespace engine
