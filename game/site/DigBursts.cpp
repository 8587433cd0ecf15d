/*
 * Builds and starts the two one-shot particle bursts of a digging stroke. Both public functions
 * turn their look into engine settings through burstFrom, then launch makes the emitter, places it
 * and hands it to the parent. Debris adds its own spin, sizes and speed before launching, whereas
 * dust keeps the preset's values for those. No state is kept between bursts.
 */
#include "game/site/DigBursts.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/particles/ParticlePresets.h"

namespace dunedig {

namespace {

constexpr engine::Color4 kNoVariance{0.f, 0.f, 0.f, 0.f};

/// The explosion preset with every particle going from `start` to `end` exactly.
engine::ParticleSettings burstFrom(std::size_t particles, engine::Color4 start, engine::Color4 end, float life,
                                   float lifeVariance)
{
    // Fields not set below keep the preset's values, so a change to the preset reaches both
    // bursts. A life of 0.3 with variance 0.2 gives particles lasting 0.1 to 0.5 s.
    engine::ParticleSettings s = engine::explosionSettings(particles);
    s.startColor = start;
    s.startColorVar = kNoVariance;
    s.endColor = end;
    s.endColorVar = kNoVariance;
    s.life = life;
    s.lifeVar = lifeVariance;
    return s;
}

engine::ParticleSystem* launch(engine::Node& parent, engine::Point2 at, int zOrder,
                               const engine::ParticleSettings& settings, const std::string& texture, float scale)
{
    // An empty burst is refused before an emitter exists, so a page can switch one off by asking
    // for 0 particles.
    if (settings.totalParticles == 0) return nullptr;
    engine::ParticleSystem* burst = engine::ParticleSystem::createWithSettings(settings);
    if (!burst) return nullptr;
    burst->setTextureFile(texture);
    burst->setScale(scale);
    burst->setPosition(at);
    // The emitter leaves the parent by itself when finished, so a caller must not count on the
    // returned pointer after the burst.
    burst->setAutoRemoveOnFinish(true);
    parent.addChild(burst, zOrder);
    return burst;
}

}  // namespace

engine::ParticleSystem* launchDustPuff(engine::Node& parent, engine::Point2 at, int zOrder, const DustPuffLook& look)
{
    const engine::ParticleSettings s = burstFrom(look.particles, look.startColor, look.endColor, look.life, look.lifeVariance);
    return launch(parent, at, zOrder, s, look.texture, look.scale);
}

engine::ParticleSystem* launchDebris(engine::Node& parent, engine::Point2 at, int zOrder, const DebrisLook& look)
{
    engine::ParticleSettings s = burstFrom(look.particles, look.startColor, look.endColor, look.life, look.lifeVariance);
    s.startSpin = 0.f;
    // Three draws are made per call, even for 0 particles, as launch checks the count later.
    // Reordering them would change the bursts that a fixed random sequence yields.
    s.startSpinVar = engine::Random::uniform(-kDebrisStartSpinVarianceRange, kDebrisStartSpinVarianceRange);
    s.endSpin = engine::Random::uniform(-kDebrisEndSpinRange, kDebrisEndSpinRange);
    s.endSpinVar = engine::Random::uniform(-kDebrisEndSpinVarianceRange, kDebrisEndSpinVarianceRange);
    s.startSize = look.startSize;
    s.endSize = look.endSize;
    s.gravity.speed = look.speed;
    return launch(parent, at, zOrder, s, look.texture, look.scale);
}

}  // namespace dunedig
