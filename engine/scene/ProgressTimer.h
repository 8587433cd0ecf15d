#pragma once
// A node that shows part of a sprite as a bar growing with a percentage, driven by the
// progress actions (ProgressTo, ProgressFromTo) or set directly.
//
// The bar: of the picture's box (fractions 0..1, y up), the shown rectangle has, along x,
// the width 1 - rate.x + rate.x * p (p = percentage / 100), centred on the midpoint and
// pushed back inside the box where it would stick out; y likewise. So a change rate of
// (1, 0) grows only in x: from the left edge with midpoint x = 0, from the middle outwards
// with 0.5, from the right edge with 1. A rate of (0, 0) always shows the whole picture.

#include "engine/base/RefPtr.h"
#include "engine/render/QuadVertex.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTarget.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type : uint8_t { Bar };

    /// Shows `sprite` (retained, not a child: its picture, flips, blend and program are used,
    /// and its colour and opacity times this node's displayed ones) at 0 %. Null without a
    /// sprite. Autoreleased.
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    /// Also takes the sprite's content size as this node's.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }

    /// Fractions of the picture's box, each clamped to 0..1 (not-a-number is ignored).
    void setMidpoint(const Point2& midpoint);
    const Point2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point2& rate);
    const Point2& getBarChangeRate() const { return barChangeRate_; }

    /// Clamped to 0..100; not-a-number counts as 0.
    void setPercentage(float percent) override;
    float getPercentage() const override { return percentage_; }

    void draw(Renderer& renderer, const Affine2& transform) override;

    ProgressTimer() = default;

private:
    void rebuild();

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Point2 midpoint_{0.5f, 0.5f};
    Point2 barChangeRate_{1.f, 1.f};
    float percentage_ = 0.f;

    Quad local_;
    Quad world_;
    bool visibleBar_ = false;
    /// What the cached quad was made from; the sprite may change its picture behind our back.
    RefPtr<SpriteFrame> builtFrame_;
    bool builtFlipX_ = false;
    bool builtFlipY_ = false;
    Affine2 lastTransform_;
    bool localDirty_ = true;
    bool worldDirty_ = true;
};

}  // namespace engine
