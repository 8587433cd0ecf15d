#include "engine/scene/ClippingNode.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/DefaultShaders.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// --- stencil levels -----------------------------------------------------------------

/// The clipping levels open in one render target: the bits taken so far, and the value
/// those bits must hold where content may show.
struct Level {
    int depth = 0;
    uint8_t mask = 0;
    uint8_t reference = 0;
};

struct RendererLevels {
    const Renderer* renderer;
    std::vector<Level> targets;  // innermost render target last; the first is the frame's own
};

std::vector<RendererLevels>& registry()
{
    static std::vector<RendererLevels> levels;
    return levels;
}

RendererLevels& levelsOf(const Renderer& renderer)
{
    auto& all = registry();
    for (RendererLevels& entry : all) {
        if (entry.renderer == &renderer) return entry;
    }
    return all.emplace_back(RendererLevels{&renderer, {Level{}}});
}

Level& currentLevel(const Renderer& renderer) { return levelsOf(renderer).targets.back(); }

/// Entries exist only while something is open, so a renderer freed and another made at the
/// same address never finds stale levels.
void forgetIfIdle(const Renderer& renderer)
{
    auto& all = registry();
    auto it = std::find_if(all.begin(), all.end(), [&](const RendererLevels& e) { return e.renderer == &renderer; });
    if (it != all.end() && it->targets.size() == 1 && it->targets.front().depth == 0) all.erase(it);
}

/// What content drawn at `level` is tested with.
StencilState contentState(const Level& level)
{
    StencilState state;
    if (level.depth == 0) return state;
    state.enabled = true;
    state.func = CompareFunc::Equal;
    state.reference = level.reference;
    state.readMask = level.mask;
    state.writeMask = 0;
    return state;
}

/// Zeroes `bit` wherever an earlier shape may have left it set.
void clearBit(Renderer& renderer, uint8_t bit)
{
    const std::optional<Rect2> marked = renderer.stencilMarkedArea();
    if (!marked) return;
    StencilState state;
    state.enabled = true;
    state.func = CompareFunc::Never;
    state.readMask = 0;
    state.writeMask = bit;
    state.stencilFail = StencilOp::Zero;
    state.writeColor = false;
    renderer.setStencil(state);
    renderer.addQuad(QuadCommand{{}, makeQuad(*marked, {255, 255, 255, 255})});
}

StencilState markState(uint8_t bit)
{
    StencilState state;
    state.enabled = true;
    state.func = CompareFunc::Always;
    state.reference = bit;
    state.readMask = 0;
    state.writeMask = bit;
    state.pass = StencilOp::Replace;
    state.writeColor = false;
    return state;
}

// --- alpha test -----------------------------------------------------------------------

/// The quad program that drops fragments too transparent to clip in.
constexpr const char* kAlphaTestFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

// Compiled once for all clipping nodes alive at a time, freed with the last of them.
ShaderProgram* gAlphaProgram = nullptr;
int gAlphaProgramUsers = 0;

void collectSprites(Node* node, ShaderProgram* program, std::vector<std::pair<Sprite*, RefPtr<ShaderProgram>>>& out)
{
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        out.emplace_back(sprite, sprite->getProgram());
        sprite->setProgram(program);
    }
    for (Node* child : node->getChildren()) collectSprites(child, program, out);
}

}  // namespace

void StencilLevels::enterTarget(Renderer& renderer)
{
    levelsOf(renderer).targets.emplace_back();
    renderer.setStencil({});
}

void StencilLevels::leaveTarget(Renderer& renderer)
{
    RendererLevels& levels = levelsOf(renderer);
    if (levels.targets.size() > 1) levels.targets.pop_back();
    renderer.setStencil(contentState(levels.targets.back()));
    forgetIfIdle(renderer);
}

void StencilLevels::restore(Renderer& renderer)
{
    renderer.setStencil(contentState(currentLevel(renderer)));
    forgetIfIdle(renderer);
}

int StencilLevels::depth(const Renderer& renderer)
{
    for (const RendererLevels& entry : registry()) {
        if (entry.renderer == &renderer) return entry.targets.back().depth;
    }
    return 0;
}

// --- node -----------------------------------------------------------------------------

namespace {
/// The content boxes of `node` and its visible descendants, in the space of the node's parent;
/// empty when none has a size.
std::optional<Rect2> drawnBoxInParent(const Node& node)
{
    std::optional<Rect2> box;
    if (node.getContentSize().width > 0.f && node.getContentSize().height > 0.f) {
        box = Rect2(Point2{}, node.getContentSize());
    }
    for (const Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (std::optional<Rect2> inner = drawnBoxInParent(*child)) box = box ? box->unionWithRect(*inner) : *inner;
    }
    if (!box) return std::nullopt;
    return node.getNodeToParentTransform().apply(*box);
}
}  // namespace

bool ClippingNode::hidesDescendantsAt(const Point2& worldPoint) const
{
    if (inverted_) return false;
    if (!stencil_ || !stencil_->isVisible()) return true;
    std::optional<Rect2> shape = drawnBoxInParent(*stencil_);
    return !shape || !shape->containsPoint(convertToNodeSpace(worldPoint));
}

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init() { return Node::init(); }

bool ClippingNode::init(Node* stencil)
{
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode()
{
    if (holdsAlphaProgram_ && --gAlphaProgramUsers == 0 && gAlphaProgram) {
        gAlphaProgram->release();
        gAlphaProgram = nullptr;
    }
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == stencil_.get()) return;
    RefPtr<Node> old = stencil_;
    stencil_ = stencil;
    if (!isRunning()) return;
    if (old && old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    if (stencil_ && !stencil_->isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold)
{
    if (std::isnan(threshold)) return;
    alphaThreshold_ = std::clamp(threshold, 0.f, 1.f);
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

// --- drawing ----------------------------------------------------------------------------

void ClippingNode::visit(Renderer& renderer, const Affine2& parentTransform)
{
    if (!isVisible()) return;
    const Affine2 transform = parentTransform * getNodeToParentTransform();
    if (!stencil_ || !stencil_->isVisible()) {
        // An absent shape covers nothing.
        if (inverted_) visitContent(renderer, transform);
        return;
    }
    const Level outer = currentLevel(renderer);
    if (outer.depth >= StencilLevels::kMaxLevels) {
        visitContent(renderer, transform);
        forgetIfIdle(renderer);
        return;
    }
    const uint8_t bit = uint8_t(1u << outer.depth);
    // The bit may still hold an earlier sibling's shape.
    clearBit(renderer, bit);
    // Its threshold is set before marking starts, so that the renderer knows nothing but the
    // shape's quads marks the stencil.
    ShaderProgram* program = stencilProgram(renderer);
    renderer.setStencil(markState(bit));
    drawStencil(renderer, transform, program);

    Level inner = outer;
    ++inner.depth;
    inner.mask = uint8_t(inner.mask | bit);
    if (!inverted_) inner.reference = uint8_t(inner.reference | bit);
    // Looked up again each time: a render texture in the content adds levels to the same list.
    currentLevel(renderer) = inner;
    renderer.setStencil(contentState(inner));
    visitContent(renderer, transform);
    currentLevel(renderer) = outer;
    renderer.setStencil(contentState(outer));
    forgetIfIdle(renderer);
}

void ClippingNode::visitContent(Renderer& renderer, const Affine2& transform)
{
    sortAllChildren();
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children.size(); ++i) children[i]->visit(renderer, transform);
}

ShaderProgram* ClippingNode::alphaTestProgram()
{
    if (holdsAlphaProgram_) return gAlphaProgram;
    if (!gAlphaProgram) {
        gAlphaProgram = ShaderProgram::create(shaders::kQuadVertex, kAlphaTestFragment);
        if (!gAlphaProgram) return nullptr;
        gAlphaProgram->retain();
    }
    ++gAlphaProgramUsers;
    holdsAlphaProgram_ = true;
    return gAlphaProgram;
}

ShaderProgram* ClippingNode::stencilProgram(Renderer& renderer)
{
    ShaderProgram* program = alphaThreshold_ < 1.f ? alphaTestProgram() : nullptr;
    if (!program) return nullptr;
    // The program is shared, so its threshold is set in order, just before this shape's quads.
    RefPtr<ShaderProgram> keep(program);
    float threshold = alphaThreshold_;
    renderer.addCustom([keep, threshold](CustomDrawContext&) { keep->setUniform("u_alphaThreshold", threshold); });
    return program;
}

void ClippingNode::drawStencil(Renderer& renderer, const Affine2& transform, ShaderProgram* program)
{
    if (!program) {
        stencil_->visit(renderer, transform);
        return;
    }
    swapped_.clear();
    collectSprites(stencil_.get(), program, swapped_);
    stencil_->visit(renderer, transform);
    for (auto it = swapped_.rbegin(); it != swapped_.rend(); ++it) it->first->setProgram(it->second.get());
    swapped_.clear();
}

}  // namespace engine
