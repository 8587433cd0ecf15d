#pragma once
// Turns finger strokes into stamps of a brush picture and draws them, adding colour
// or, in rubber mode, wiping out what the target already holds where the brush passes.
//
// Stamps wait in a buffer until the node is drawn; each draw queues them all as one
// batch of quads (the brush picture at the stamp's point, `pointSize` target pixels
// square whatever the node's scale, like a point sprite) and empties the buffer. A
// stroke's moves that arrive before the last ones were drawn are skipped, so a frame
// draws at most one segment per stroke and the next segment starts where the last
// one ended: fast strokes leave no gaps.
//
// The node is meant to be drawn into an offscreen picture (VORLA_MaskedPaintNode);
// drawn straight onto the screen, rubber stamps would wipe the frame itself.

#include <array>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "framework/paint/OwnTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace dunedig {

/// The predefined brushes: "Brush_1.png" (stamps 4 px apart), "Brush_2.png" (12 px,
/// turned at random each frame), "Brush_3.png" (4 px).
enum VORLA_Brush_Type { VORLA_Brush_Type_1 = 0, VORLA_Brush_Type_2 = 1, VORLA_Brush_Type_3 = 2 };

/// How a stroke becomes stamps: a stamp every pixelStep pixels; one stamp each time the
/// finger travelled twice the stamp size; a single stamp where the touch begins.
enum VORLA_Brush_Modality {
    VORLA_Brush_Modality_Continuous = 0,
    VORLA_Brush_Modality_Spaced = 1,
    VORLA_Brush_Modality_Dab = 2,
};

class VORLA_PaintNode : public engine::Node {
public:
    static constexpr const char* kDefaultBrush = "Brush_1.png";
    /// Touch ids the node follows: 0 to kMaxTouches - 1.
    static constexpr int kMaxTouches = 10;
    static constexpr size_t kInitialStampCapacity = 64;

    /// Brush "Brush_1.png" in red, continuous, brush scale 1. Autoreleased; null when the
    /// brush picture cannot be loaded.
    static VORLA_PaintNode* create();
    bool init() override;
    ~VORLA_PaintNode() override;

    // --- virtual operations, in slot order -------------------------------------------
    virtual VORLA_Brush_Modality getBrushModality() const { return brushModality_; }
    virtual void setBrushModality(VORLA_Brush_Modality modality);
    /// True: the node registers no touch listener of its own; its owner calls the handlers.
    virtual bool getDisableDispatcher() const { return disableDispatcher_; }
    virtual void setDisableDispatcher(bool disable);
    /// False: touches leave no stamps.
    virtual bool getEnablePaint() const { return enablePaint_; }
    virtual void setEnablePaint(bool enable) { enablePaint_ = enable; }
    /// Factor of setBrushDimension and the predefined types (the owner's picture scale).
    virtual float getBrushScale() const { return brushScale_; }
    virtual void setBrushScale(float scale) { brushScale_ = scale; }
    /// Whether the node's own listener swallows the touches it claims.
    virtual bool getNotPassThrough() const { return notPassThrough_; }
    virtual void setNotPassThrough(bool notPassThrough);
    /// Pixels between stamps in continuous strokes (at least 1).
    virtual int getPixelStep() const { return pixelStep_; }
    virtual void setPixelStep(int step);
    /// Stored only: pressure-sensitive screens are not read.
    virtual bool getEnable3DTouch() const { return enable3DTouch_; }
    virtual void setEnable3DTouch(bool enable) { enable3DTouch_ = enable; }
    /// Locations are window points; ids at or above kMaxTouches are ignored.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- brush ------------------------------------------------------------------------
    /// Texture, spacing and random turn of the type, then the dimension brushScale x 50.
    /// Values outside the enumeration change nothing.
    void setBrushPredefinedType(int type);
    /// A brush picture from the texture cache; a different one than now also ends rubber
    /// mode. False (nothing changed) when it cannot be loaded.
    bool setBrushTexture(const char* file);
    /// Stamp height in per cent of the brush picture's height, times brushScale.
    void setBrushDimension(float dimension);
    float getBrushDimension() const { return brushDimension_; }
    void setBrushRubber(bool rubber) { rubber_ = rubber; }
    bool getBrushRubber() const { return rubber_; }
    void setBrushColor(engine::Pixel4 color);
    engine::Pixel4 getBrushColor() const;
    engine::Texture2D* getBrushTexture() const { return brushTexture_.get(); }
    bool getRandomRotation() const { return randomRotation_; }
    /// Side of one stamp in target pixels.
    float getPointSize() const;
    /// How stamps combine with the target: "over" when painting; when rubbing, the
    /// target keeps (1 - brush alpha) of its colour and alpha.
    engine::BlendFunc stampBlend() const;

    // --- stamps -----------------------------------------------------------------------
    /// Replaces the waiting stamps with those of one segment, in node space.
    void createLine(engine::Point2 from, engine::Point2 to);
    /// Stamps waiting to be drawn, in node space.
    const std::vector<engine::Point2>& getPendingStamps() const { return stamps_; }
    size_t getStampCapacity() const { return stamps_.capacity(); }
    /// The waiting stamps have been drawn (or there were none to draw): the next move of
    /// a stroke is taken. Draw calls this itself; an owner that skips drawing an empty
    /// buffer calls it instead.
    void markDrawn() { drawnSinceMove_ = true; }

    /// Queues the waiting stamps and empties the buffer.
    void draw(engine::Renderer& renderer, const engine::Affine2& transform) override;

    void onEnter() override;
    void onExit() override;

private:
    void addStamp(engine::Point2 point);
    bool tracks(const engine::Touch* touch) const;

    engine::RefPtr<engine::Texture2D> brushTexture_;
    float brushDimension_ = 50.f;
    float brushScale_ = 1.f;
    engine::Color4 brushColor_{1.f, 0.f, 0.f, 1.f};
    bool rubber_ = false;
    VORLA_Brush_Modality brushModality_ = VORLA_Brush_Modality_Continuous;
    int pixelStep_ = 4;
    bool randomRotation_ = false;
    bool enablePaint_ = true;
    bool disableDispatcher_ = false;
    bool notPassThrough_ = true;
    bool enable3DTouch_ = false;

    std::vector<engine::Point2> stamps_;
    std::vector<engine::Quad> quads_;  // reused by every draw
    std::array<engine::Point2, kMaxTouches> lastPoint_{};
    float travelled_ = 0.f;
    bool began_ = false;
    bool drawnSinceMove_ = false;

    OwnTouchListener<VORLA_PaintNode> listener_;
};

}  // namespace dunedig
