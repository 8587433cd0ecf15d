#pragma once
// A window-sized painted layer: a render texture the node shows as its child, into which
// a paint node's new stamps are drawn every frame. The puzzle page fills it with a copy
// of the assembled find and lets the sponge rub it away.
//
// The paint node sits inside a clipping node that is no part of the scene graph: only
// this node's visit draws it, into the render texture. The clipping node stands at the
// outline picture's position and scale, the same transform the paint node's touch
// conversion sees, so a stamp lands in the texture at the window point touched.
//
// Only the "paint everywhere" masking is built (the clipping node inverted over an empty
// stencil, so nothing is clipped): the other two modalities, which restrict painting to
// one region of the outline picture, are not used by the game and fall back to it.
//
// GL objects: make, use and release it while the GL context is current.

#include "engine/base/RefPtr.h"
#include "framework/paint/OwnTouchListener.h"
#include "engine/render/Image.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "framework/paint/VORLA_PaintNode.h"

namespace dunedig {

/// 0 and 1 limit painting to a region of the outline picture (not built: they paint
/// everywhere like 2); 2 paints everywhere.
enum enPaintModality { kPaintModalityRegion = 0, kPaintModalityRegionOutline = 1, kPaintModalityEverywhere = 2 };

class VORLA_MaskedPaintNode : public engine::Node {
public:
    /// Tag of the outline picture among the node's children.
    static constexpr int kImageToPaintTag = 100;
    static constexpr float kClippingAlphaThreshold = 0.05f;

    /// The render texture (window size, with a depth24/stencil8 attachment when
    /// `depthStencil`), the clipping node and the paint node, in modality 2. Autoreleased;
    /// null when the render texture or the brush cannot be made.
    static VORLA_MaskedPaintNode* create(bool depthStencil);
    bool init(bool depthStencil);
    ~VORLA_MaskedPaintNode() override;

    // --- virtual operations, in slot order -------------------------------------------
    /// True: no listener of the node's own; the owner calls the four handlers.
    virtual bool getDisableDispatcher() const { return disableDispatcher_; }
    virtual void setDisableDispatcher(bool disable);
    /// Passed to the paint node (window points).
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- outline picture ------------------------------------------------------------------
    /// Replaces the outline picture (anchor (0, 0), at the image position). False, and the
    /// old picture kept, when the file cannot be loaded.
    bool setImageToPaint(const char* file);
    engine::Sprite* getImageToPaint() const { return imageToPaint_; }
    /// Scale of the outline picture and of the clipping node, and the paint node's brush scale.
    void setImageScale(float scale);
    /// Position of the outline picture and of the clipping node.
    void setImagePosition(engine::Point2 position);
    engine::Point2 getImagePosition() const { return imagePosition_; }
    void setPaintModality(enPaintModality modality);
    enPaintModality getPaintModality() const { return paintModality_; }

    // --- brush, passed to the paint node ----------------------------------------------------
    void setBrushPredefinedType(int type) { paintNode_->setBrushPredefinedType(type); }
    void setBrushDimension(float dimension) { paintNode_->setBrushDimension(dimension); }
    void setBrushRubber(bool rubber) { paintNode_->setBrushRubber(rubber); }
    bool setBrushTexture(const char* file) { return paintNode_->setBrushTexture(file); }
    void setBrushColor(engine::Pixel4 color) { paintNode_->setBrushColor(color); }
    engine::Pixel4 getBrushColor() const { return paintNode_->getBrushColor(); }
    void setBrushModality(VORLA_Brush_Modality modality) { paintNode_->setBrushModality(modality); }
    void setEnablePaint(bool enable) { paintNode_->setEnablePaint(enable); }

    // --- the painted layer ------------------------------------------------------------------
    /// Clears the layer and draws `image` into it at once, its bottom-left corner on the
    /// layer's. A null or empty image just clears.
    void renderScreenshot(const engine::Image* image);
    /// Clears the layer to transparent.
    void clearPaint();
    /// Shows only `area` (window pixels) of the layer, for an owner that knows the paint lies
    /// there: what falls outside is not drawn, which spares the frame a window-sized blend.
    void setShownArea(const engine::Rect2& area);
    /// The painted layer (hide it to hide the paint without clearing it). Owned by the node.
    engine::RenderTexture* getRenderTexture() const { return renderTexture_.get(); }
    VORLA_PaintNode* getPaintNode() const { return paintNode_.get(); }
    engine::ClippingNode* getClipping() const { return clipping_.get(); }

    /// Draws the paint node's waiting stamps into the layer, then the node as usual.
    void visit(engine::Renderer& renderer, const engine::Affine2& parentTransform) override;

    void onEnter() override;
    void onExit() override;

private:
    bool paintsEverywhere() const { return clipping_->isInverted() && clipping_->getStencil() == emptyStencil_.get(); }
    void paintPendingStamps();

    engine::RefPtr<engine::RenderTexture> renderTexture_;  // also a child
    engine::RefPtr<engine::ClippingNode> clipping_;          // outside the scene graph
    engine::RefPtr<VORLA_PaintNode> paintNode_;              // inside clipping_
    engine::RefPtr<engine::Node> emptyStencil_;
    engine::Sprite* imageToPaint_ = nullptr;  // a child
    engine::Point2 imagePosition_;
    enPaintModality paintModality_ = kPaintModalityEverywhere;
    bool depthStencil_ = false;
    bool disableDispatcher_ = false;
    OwnTouchListener<VORLA_MaskedPaintNode> listener_;
};

}  // namespace dunedig
