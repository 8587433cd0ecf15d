/*
 * Builds a piece and its stain mask as two nodes with the same centre and scale, and answers
 * questions about the stains. The stains are children of the mask, found by tool tag, and their
 * opacity is the only record of what has been removed.
 */
#include "pages/clean/CleanPiece.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "framework/touch/VORLA_TouchObjectShadow.h"
#include "pages/clean/CleanTools.h"

namespace dunedig {

namespace {

// The shadow sits just below the piece, as if the piece lay a little above the table.
constexpr float kShadowDrop = 0.06f;  // of the piece's height

// A stain covers the piece along its longer side.
float stainScale(engine::Size2 piece, engine::Size2 stain)
{
    // A 200 by 100 piece with a 50 by 50 stain gives 4. A square piece goes by height, and a stain
    // without size gives 0.
    if (piece.width > piece.height) return stain.width > 0.f ? piece.width / stain.width : 0.f;
    return stain.height > 0.f ? piece.height / stain.height : 0.f;
}

}  // namespace

std::optional<CleanPiece> makeCleanPiece(const std::string& picture, engine::Point2 topLeft, float scale)
{
    VORLA_TouchObjectShadow* piece = VORLA_TouchObjectShadow::create(picture.c_str());
    engine::Sprite* stencil = piece ? engine::Sprite::create(picture) : nullptr;
    engine::ClippingNode* mask = stencil ? engine::ClippingNode::create(stencil) : nullptr;
    // Each node is made only if the one before it was, so this one test covers all three.
    if (!mask) return std::nullopt;

    piece->setNotPassThrough(false);
    piece->setAnchorPoint({0.5f, 0.5f});
    piece->setScale(scale);
    // Read after setScale, since the corner is turned into a centre with the scaled size: corner
    // (100, 500) and box 80 by 40 give (140, 480).
    const engine::Size2 box = piece->getBoundingBox().size;
    piece->setPosition(topLeft.x + 0.5f * box.width, topLeft.y - 0.5f * box.height);
    piece->showShadow();
    const engine::Size2 content = piece->getContentSize();
    if (engine::Sprite* shadow = piece->getShadow()) shadow->setPosition(0.f, -kShadowDrop * content.height);

    stencil->setAnchorPoint({0.5f, 0.5f});
    mask->setAlphaThreshold(kStainMaskAlphaThreshold);
    mask->setPosition(piece->getPosition());
    mask->setScale(scale);
    for (const CleanStainSpec& spec : kCleanStains) {
        engine::Sprite* stain = engine::Sprite::create(spec.picture);
        if (!stain) continue;
        // Uses the unscaled piece size because the mask's own scale applies to its children as
        // well.
        stain->setScale(stainScale(content, stain->getBoundingBox().size));
        stain->setOpacity(kStainFullOpacity);
        mask->addChild(stain, spec.zOrder, spec.tag);
    }
    return CleanPiece{piece, mask, scale};
}

engine::Sprite* stainOf(const engine::ClippingNode& mask, int tag)
{
    return dynamic_cast<engine::Sprite*>(mask.getChildByTag(tag));
}

bool allStainsGone(const engine::ClippingNode& mask)
{
    // A mask without stains counts as clean.
    for (const engine::Node* stain : mask.getChildren()) {
        if (stain->getOpacity() != 0) return false;
    }
    return true;
}

}  // namespace dunedig
