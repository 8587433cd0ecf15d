#pragma once
// One piece of the find on the work table: the picture the player strokes, with its
// drop shadow, and over it a clipping node holding the three stains, which shows them
// only on the piece's opaque pixels. The clipping node stands where the piece stands,
// at its scale, so a stain at the node's origin covers the piece's middle.

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

namespace dunedig {

class VORLA_TouchObjectShadow;

/// Stencil pixels at or below this alpha do not show the stains.
inline constexpr float kStainMaskAlphaThreshold = 0.05f;

struct CleanPiece {
    /// Autoreleased until added: the caller adds the piece to the page, then the mask.
    VORLA_TouchObjectShadow* piece = nullptr;
    engine::ClippingNode* mask = nullptr;
    /// The scale both were given.
    float scale = 0.f;
};

/// The piece `picture` at `scale` with its top-left corner at `topLeft` (page space), its
/// shadow shown, and its mask with the three stains at full opacity (tags and z-orders of
/// kCleanStains). Nullopt, leaving nothing behind, when the picture cannot be loaded; a
/// stain picture that cannot be loaded is left out.
std::optional<CleanPiece> makeCleanPiece(const std::string& picture, engine::Point2 topLeft, float scale);

/// The stain of the tool tagged `tag` in `mask`, or null.
engine::Sprite* stainOf(const engine::ClippingNode& mask, int tag);

/// True when every stain in `mask` has been removed (opacity 0).
bool allStainsGone(const engine::ClippingNode& mask);

}  // namespace dunedig
