#include "engine/scene/particles/ParticlePresets.h"

namespace engine {

namespace {
template <class T>
T* createPreset(const ParticleSettings& settings)
{
    T* system = new T();
    if (!system->initWithSettings(settings)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}
}  // namespace

ParticleSettings explosionSettings(std::size_t totalParticles)
{
    ParticleSettings s;
    s.totalParticles = totalParticles;
    s.duration = 0.1f;
    s.mode = EmitterMode::Gravity;
    s.gravity.gravity = {0.f, 0.f};
    s.gravity.speed = 70.f;
    s.gravity.speedVar = 40.f;
    s.gravity.radialAccel = 0.f;
    s.gravity.radialAccelVar = 0.f;
    s.gravity.tangentialAccel = 0.f;
    s.gravity.tangentialAccelVar = 0.f;
    s.angle = 90.f;
    s.angleVar = 360.f;
    s.posVar = {0.f, 0.f};
    s.life = 5.f;
    s.lifeVar = 2.f;
    s.startSize = 15.f;
    s.startSizeVar = 10.f;
    s.endSize = ParticleSettings::kStartEqualsEnd;
    s.emissionRate = static_cast<float>(totalParticles) / s.duration;
    s.startColor = {0.7f, 0.1f, 0.2f, 1.f};
    s.startColorVar = {0.5f, 0.5f, 0.5f, 0.f};
    s.endColor = {0.5f, 0.5f, 0.5f, 0.f};
    s.endColorVar = {0.5f, 0.5f, 0.5f, 0.f};
    s.blend = BlendFunc::premultiplied();
    return s;
}

ParticleSettings meteorSettings(std::size_t totalParticles)
{
    ParticleSettings s;
    s.totalParticles = totalParticles;
    s.duration = ParticleSettings::kDurationInfinity;
    s.mode = EmitterMode::Gravity;
    s.gravity.gravity = {-200.f, 200.f};
    s.gravity.speed = 15.f;
    s.gravity.speedVar = 5.f;
    s.angle = 90.f;
    s.angleVar = 360.f;
    s.life = 2.f;
    s.lifeVar = 1.f;
    s.startSize = 60.f;
    s.startSizeVar = 10.f;
    s.endSize = ParticleSettings::kStartEqualsEnd;
    s.emissionRate = static_cast<float>(totalParticles) / s.life;
    s.startColor = {0.2f, 0.4f, 0.7f, 1.f};
    s.startColorVar = {0.f, 0.f, 0.2f, 0.1f};
    s.endColor = {0.f, 0.f, 0.f, 1.f};
    s.endColorVar = {0.f, 0.f, 0.f, 0.f};
    s.blend = BlendFunc::additive();
    return s;
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(std::size_t count)
{
    return createPreset<ParticleExplosion>(explosionSettings(count));
}

ParticleMeteor* ParticleMeteor::create() { return createWithTotalParticles(150); }

ParticleMeteor* ParticleMeteor::createWithTotalParticles(std::size_t count)
{
    return createPreset<ParticleMeteor>(meteorSettings(count));
}

}  // namespace engine
