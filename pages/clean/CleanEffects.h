#pragma once
// The particles of the cleaning page: the brush's dust, the compressor's puff of air
// and the stars over a piece that has come clean. Each is a one-shot system that
// leaves its parent when its last particle dies; the caller adds it to the page.

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace dunedig {

inline constexpr const char* kBrushDustFile = "ParticleDust1.plist";
inline constexpr const char* kSparkleFile = "shineBright.plist";
inline constexpr const char* kSparkleTexture = "stars.png";

/// Dust of one brush stroke at `at`, drawn `scale` times its file's size. Null when the
/// particle file cannot be read. Autoreleased.
engine::ParticleSystem* makeBrushDust(engine::Point2 at, float scale);

/// A puff of air blown to the right from the nozzle of the compressor `tool` (the
/// hand tool as it stands now: the nozzle is its top-right corner). Autoreleased.
engine::ParticleSystem* makeAirPuff(const engine::Node& tool);

/// Stars over `pieceBox` (a clean piece's box in page space) for 1.5 s, sized by its
/// width. Null when the particle file cannot be read. Autoreleased.
engine::ParticleSystem* makeSparkle(const engine::Rect2& pieceBox);

}  // namespace dunedig
