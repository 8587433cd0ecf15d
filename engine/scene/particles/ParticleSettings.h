#pragma once
// Everything that shapes an emitter, as plain values: what a particle file holds and
// what the presets fix. Every "variance" widens its value by ± variance, drawn per particle.

#include <cstddef>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

enum class EmitterMode : int {
    /// Particles fly from the source under gravity and radial/tangential acceleration.
    Gravity = 0,
    /// Particles circle the source while their radius moves from start to end.
    Radius = 1,
};

enum class ParticlePositionType : int {
    /// Particles keep their place in the world when the emitter (or its parents) move.
    Free = 0,
    /// Particles follow the emitter's parent but stay put when the emitter itself moves.
    Relative = 1,
    /// Particles move with the emitter.
    Grouped = 2,
};

struct ParticleSettings {
    /// Seconds of emission; kDurationInfinity emits until stopSystem().
    static constexpr float kDurationInfinity = -1.f;
    /// As end size (or end radius): the particle keeps its start value.
    static constexpr float kStartEqualsEnd = -1.f;

    std::size_t totalParticles = 0;
    float duration = kDurationInfinity;
    /// Particles per second.
    float emissionRate = 0.f;

    /// Seconds.
    float life = 0.f, lifeVar = 0.f;
    /// Side of the particle's square, in the emitter's units.
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = kStartEqualsEnd, endSizeVar = 0.f;
    /// Degrees, clockwise.
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    Color4 startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4 endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};

    /// Direction of emission in degrees, counter-clockwise from +x.
    float angle = 0.f, angleVar = 0.f;
    /// Where particles are born relative to the emitter, and how far from it they may be.
    Point2 sourcePosition;
    Point2 posVar;

    EmitterMode mode = EmitterMode::Gravity;
    struct GravityMode {
        /// Units per second squared.
        Point2 gravity;
        float speed = 0.f, speedVar = 0.f;
        float radialAccel = 0.f, radialAccelVar = 0.f;
        float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
        /// Turns each particle to face the way it flies.
        bool rotationIsDir = false;
    } gravity;
    struct RadiusMode {
        float startRadius = 0.f, startRadiusVar = 0.f;
        float endRadius = kStartEqualsEnd, endRadiusVar = 0.f;
        /// Degrees per second, counter-clockwise.
        float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
    } radius;

    ParticlePositionType positionType = ParticlePositionType::Free;
    /// Factors for premultiplied colour (the engine's textures and vertices are premultiplied).
    BlendFunc blend = BlendFunc::premultiplied();
};

}  // namespace engine
