#pragma once
// The two ready-made emitters the pages start from and then adjust.

#include <cstddef>

#include "engine/scene/particles/ParticleSystem.h"

namespace engine {

/// A one-shot burst: 0.1 s of emission that sends every particle out at once.
ParticleSettings explosionSettings(std::size_t totalParticles);
/// An endless glowing trail blown up and to the left, drawn additively.
ParticleSettings meteorSettings(std::size_t totalParticles = 150);

class ParticleExplosion : public ParticleSystem {
public:
    /// Null for 0 particles. Default particle texture. Autoreleased.
    static ParticleExplosion* createWithTotalParticles(std::size_t count);
};

class ParticleMeteor : public ParticleSystem {
public:
    /// 150 particles. Autoreleased.
    static ParticleMeteor* create();
    /// Null for 0 particles. Autoreleased.
    static ParticleMeteor* createWithTotalParticles(std::size_t count);
};

}  // namespace engine
