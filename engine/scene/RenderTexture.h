#pragma once
// A node that owns an offscreen picture: other nodes are drawn into it between begin() and
// end(), and a sprite child shows it in the scene.
//
// Drawing model: begin() and end() queue render-target commands on the director's renderer,
// in order with everything else. Nodes drawn in between use target pixels as their world
// space: origin at the picture's bottom-left, one unit a pixel, y up (drawNode() visits a
// node that way, placed by its own position, scale and rotation, its parent ignored).
// end() of the outermost render texture runs the queue at once, so the picture is complete
// when end() returns, whether it was called while a frame was being drawn (the frame then
// goes on) or outside one (an update, a touch handler), where queued commands would
// otherwise be dropped by the next frame's start. Render textures nest: one may begin
// inside another's begin/end, and one's sprite may be drawn into another.
//
// GL objects: make, use and release it while the GL context is current.

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class RenderTexture : public Node {
public:
    /// width x height pixels of RGBA8, transparent until drawn; `withDepthStencil` adds the
    /// depth24/stencil8 attachment that clipping nodes drawn into it need. Autoreleased;
    /// null for a side outside 1..Image::kMaxSide or when GL cannot make the target.
    static RenderTexture* create(int width, int height, bool withDepthStencil = false);
    bool init(int width, int height, bool withDepthStencil);

    /// Starts drawing into the picture. False (and nothing queued) without a renderer
    /// attached to the director, or while this texture is already begun.
    bool begin();
    /// begin(), then fills the picture with `color` (not premultiplied: stored as given) and,
    /// with a stencil attachment, its stencil with `stencil`. Nothing draws with depth, so
    /// `depth` only exists for callers that pass it.
    bool beginWithClear(float r, float g, float b, float a, float depth = 1.f, int stencil = 0);
    /// Stops drawing into the picture (the outermost one also runs the queue, see above).
    /// Ignored when not begun.
    void end();

    /// Visits `node` into the picture, placed in target pixels by its own transform. Only
    /// between begin() and end(); false otherwise.
    bool drawNode(Node* node);

    /// Fills the picture with one colour; between begin and end it is queued in order,
    /// otherwise it happens at once.
    void clear(float r, float g, float b, float a);
    /// Sets every stencil value to `value` (0..255), at once outside begin/end.
    void clearStencil(int value);

    /// Runs whatever the renderer has queued, at once: drawing queued into this texture
    /// between begin and end without end() yet. Harmless at any time.
    void renderNow();

    /// The picture as drawn so far, rows top-down, premultiplied as the target blends it;
    /// empty without a renderer or on a GL error. Runs the renderer's queue first.
    Image newImage();
    Image readImage() { return newImage(); }

    /// The sprite child that shows the picture, anchored in the middle of this node's content
    /// box (the picture's size); flipped so that its rows read as drawn. Owned by this node.
    Sprite* getSprite() const { return sprite_; }
    RenderTarget* getRenderTarget() const { return target_.get(); }
    Texture2D* getTexture() const { return target_ ? target_->texture() : nullptr; }
    bool hasDepthStencil() const { return withDepthStencil_; }
    int pixelWidth() const { return target_ ? target_->width() : 0; }
    int pixelHeight() const { return target_ ? target_->height() : 0; }
    bool isBegun() const { return renderer_ != nullptr; }

    RenderTexture() = default;

protected:
    ~RenderTexture() override;

private:
    void fillStencil(Renderer& renderer, int value);

    RefPtr<RenderTarget> target_;
    Sprite* sprite_ = nullptr;  // a child, retained by the tree
    /// The renderer begin() pushed onto; null when not begun.
    Renderer* renderer_ = nullptr;
    bool withDepthStencil_ = false;
};

}  // namespace engine
