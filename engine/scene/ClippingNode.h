#pragma once
// A node that shows its children only where its stencil node draws (or, inverted, only where
// it does not), through the stencil buffer of whatever target it is drawn into.
//
// Each clipping node open at once takes one stencil bit, so up to eight nest; a ninth draws
// its children unclipped. A render texture starts its own stack of levels (its own stencil
// attachment), so clipping works inside one and the levels outside it are untouched.
// A target without stencil bits (a render texture made without depth-stencil) clips nothing.

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StencilState.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

/// The clipping levels open in the current target of each renderer. Clipping nodes keep it;
/// code that pushes a render target around drawing that may hold clipping nodes brackets the
/// push with enterTarget / leaveTarget (RenderTexture does).
class StencilLevels {
public:
    static constexpr int kMaxLevels = 8;

    /// Call right after pushRenderTarget: the target's stencil starts with no level open.
    static void enterTarget(Renderer& renderer);
    /// Call right after the matching popRenderTarget: brings back the outer target's stencil state.
    static void leaveTarget(Renderer& renderer);
    /// Queues the stencil state content at the current level is drawn with (after code that
    /// changed the state for its own ends, such as a stencil fill).
    static void restore(Renderer& renderer);

    /// Levels open in the renderer's current target.
    static int depth(const Renderer& renderer);
};

class ClippingNode : public Node {
public:
    /// Without a stencil: shows nothing until one is set (everything when inverted). Autoreleased.
    static ClippingNode* create();
    /// `stencil` (retained; may be null) gives the shape, in this node's own space.
    static ClippingNode* create(Node* stencil);

    bool init() override;
    bool init(Node* stencil);

    /// The shape: drawn into the stencil only, never shown. It is not a child, yet it enters,
    /// leaves and is cleaned up with this node, so its actions run. Null or hidden clips
    /// everything away (shows everything when inverted).
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }

    /// 0..1 (clamped; not-a-number is ignored). Below 1, stencil pixels whose alpha is at or
    /// below the threshold do not clip in; 1 (the default) counts every pixel the stencil
    /// covers. The test applies to sprites in the stencil's subtree; other nodes clip in by
    /// the shape of what they draw.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return alphaThreshold_; }

    /// Shows the children only where the stencil does not draw.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const Affine2& parentTransform) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    ClippingNode() = default;

protected:
    ~ClippingNode() override;
    /// Outside the box of what the stencil draws (its visible subtree's content boxes); where
    /// there is no stencil, everywhere. Inverted, nowhere: the box of a round shape would
    /// hide the corners that do show around it.
    bool hidesDescendantsAt(const Point2& worldPoint) const override;

private:
    void visitContent(Renderer& renderer, const Affine2& transform);
    /// The alpha-test program the shape is drawn with (its threshold queued), or null for none.
    ShaderProgram* stencilProgram(Renderer& renderer);
    void drawStencil(Renderer& renderer, const Affine2& transform, ShaderProgram* program);
    ShaderProgram* alphaTestProgram();

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
    /// Shared by every clipping node while any holds it.
    bool holdsAlphaProgram_ = false;
    /// Sprites of the stencil and the programs they had, while the stencil is drawn.
    std::vector<std::pair<Sprite*, RefPtr<ShaderProgram>>> swapped_;
};

}  // namespace engine
