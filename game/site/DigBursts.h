#pragma once
// The particle bursts of a pickaxe (or scalpel) stroke on the site pages: a puff of
// dust wherever the tool lands and a spray of debris or chips where it bites. Both
// are the engine's one-shot explosion with the looks below; each page passes its own
// count, picture, colours, life, speed and scale. Colours have no variance; the debris
// spin is drawn once per burst, so the chips of one burst turn alike.

#include <cstddef>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace dunedig {

struct DustPuffLook {
    std::size_t particles = 20;
    std::string texture = "dig_nuvoletta.png";
    engine::Color4 startColor{0.9f, 0.9f, 0.9f, 0.3f};
    engine::Color4 endColor{0.9f, 0.9f, 0.9f, 0.f};
    /// Seconds, each particle's life is life ± lifeVariance.
    float life = 0.3f;
    float lifeVariance = 0.2f;
    /// Scale of the emitter node.
    float scale = 1.f;
};

struct DebrisLook {
    std::size_t particles = 30;
    std::string texture = "dig_detrito.png";
    engine::Color4 startColor{0.4f, 0.2f, 0.f, 1.f};
    engine::Color4 endColor{0.f, 0.f, 0.f, 0.f};
    /// Particle sides in the emitter's units; the preset's size variance stays.
    float startSize = 1.f;
    float endSize = 4.f;
    float life = 0.2f;
    float lifeVariance = 0.2f;
    float speed = 150.f;
    float scale = 1.f;
};

/// The debris spin limits, degrees: each burst draws its start-spin variance, end spin
/// and end-spin variance uniformly within ± these (engine::Random::uniform).
inline constexpr float kDebrisStartSpinVarianceRange = 10.f;
inline constexpr float kDebrisEndSpinRange = 45.f;
inline constexpr float kDebrisEndSpinVarianceRange = 30.f;

/// Adds a dust puff at `at` (the parent's space) at `zOrder`; it removes itself once its
/// last particle is gone. The preset's texture stays when `look.texture` cannot be
/// loaded. Returns the emitter (owned by `parent`), or null, and nothing added, for 0 particles.
engine::ParticleSystem* launchDustPuff(engine::Node& parent, engine::Point2 at, int zOrder, const DustPuffLook& look);

/// The same for a debris burst.
engine::ParticleSystem* launchDebris(engine::Node& parent, engine::Point2 at, int zOrder, const DebrisLook& look);

}  // namespace dunedig
