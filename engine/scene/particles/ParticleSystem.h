#pragma once
// A node that emits, moves and draws many small textured squares.
//
// The simulation runs in update(dt) on game time (so a virtual clock replays it
// exactly) and draws every live particle as one batch of quads. Every random draw
// goes through engine::Random's arc4random stream.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/particles/ParticleSettings.h"

namespace engine {

class ParticleSystem : public Node {
public:
    /// More than this many particles is refused from files and clamped in setters.
    static constexpr std::size_t kMaxParticles = 20000;

    /// A system read from a particle property list (an asset name or a path). Null when the
    /// file is missing or is not a particle list. The texture is the file's picture, else its
    /// embedded picture, else the default particle texture. Autoreleased.
    static ParticleSystem* create(const std::string& plistFile);
    /// A system with room for `count` particles and nothing else set: it emits nothing
    /// until an emission rate (and life) is given. Null for 0. Autoreleased.
    static ParticleSystem* createWithTotalParticles(std::size_t count);
    /// A system built from `settings`, drawn with the default texture. Autoreleased.
    static ParticleSystem* createWithSettings(const ParticleSettings& settings);

    bool initWithSettings(const ParticleSettings& settings);
    bool initWithFile(const std::string& plistFile);

    // --- running --------------------------------------------------------------
    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// Drops every live particle and starts emitting again from the beginning.
    void resetSystem();
    /// True while emitting (until the duration is over or stopSystem()).
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    bool isFull() const { return particles_.size() >= settings_.totalParticles; }
    /// When set, the system leaves its parent (and is freed with the frame's pool) once it
    /// is no longer active and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // --- look -------------------------------------------------------------------
    /// Retained; null means the default particle texture.
    void setTexture(Texture2D* texture);
    /// The picture `name` from the texture cache; false (texture unchanged) when it cannot be loaded.
    bool setTextureFile(const std::string& name);
    /// Null when no texture could be made (no GL context): particles then draw as plain squares.
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { settings_.blend = blend; }
    BlendFunc getBlendFunc() const { return settings_.blend; }
    /// Additive or premultiplied "over".
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return settings_.blend == BlendFunc::additive(); }

    // --- settings ---------------------------------------------------------------
    const ParticleSettings& getSettings() const { return settings_; }
    /// Room for `count` particles (clamped to kMaxParticles); extra live particles are dropped.
    void setTotalParticles(std::size_t count);
    std::size_t getTotalParticles() const { return settings_.totalParticles; }
    /// Seconds; ParticleSettings::kDurationInfinity for endless.
    void setDuration(float seconds) { settings_.duration = seconds; }
    float getDuration() const { return settings_.duration; }
    /// Particles per second.
    void setEmissionRate(float perSecond) { settings_.emissionRate = perSecond; }
    float getEmissionRate() const { return settings_.emissionRate; }

    void setLife(float seconds) { settings_.life = seconds; }
    float getLife() const { return settings_.life; }
    void setLifeVar(float seconds) { settings_.lifeVar = seconds; }
    float getLifeVar() const { return settings_.lifeVar; }
    void setStartSize(float size) { settings_.startSize = size; }
    float getStartSize() const { return settings_.startSize; }
    void setStartSizeVar(float size) { settings_.startSizeVar = size; }
    float getStartSizeVar() const { return settings_.startSizeVar; }
    /// ParticleSettings::kStartEqualsEnd keeps each particle at its start size.
    void setEndSize(float size) { settings_.endSize = size; }
    float getEndSize() const { return settings_.endSize; }
    void setEndSizeVar(float size) { settings_.endSizeVar = size; }
    float getEndSizeVar() const { return settings_.endSizeVar; }
    /// Degrees, clockwise.
    void setStartSpin(float degrees) { settings_.startSpin = degrees; }
    float getStartSpin() const { return settings_.startSpin; }
    void setStartSpinVar(float degrees) { settings_.startSpinVar = degrees; }
    float getStartSpinVar() const { return settings_.startSpinVar; }
    void setEndSpin(float degrees) { settings_.endSpin = degrees; }
    float getEndSpin() const { return settings_.endSpin; }
    void setEndSpinVar(float degrees) { settings_.endSpinVar = degrees; }
    float getEndSpinVar() const { return settings_.endSpinVar; }
    void setStartColor(const Color4& color) { settings_.startColor = color; }
    const Color4& getStartColor() const { return settings_.startColor; }
    void setStartColorVar(const Color4& color) { settings_.startColorVar = color; }
    const Color4& getStartColorVar() const { return settings_.startColorVar; }
    void setEndColor(const Color4& color) { settings_.endColor = color; }
    const Color4& getEndColor() const { return settings_.endColor; }
    void setEndColorVar(const Color4& color) { settings_.endColorVar = color; }
    const Color4& getEndColorVar() const { return settings_.endColorVar; }

    /// Degrees, counter-clockwise from +x.
    void setAngle(float degrees) { settings_.angle = degrees; }
    float getAngle() const { return settings_.angle; }
    void setAngleVar(float degrees) { settings_.angleVar = degrees; }
    float getAngleVar() const { return settings_.angleVar; }
    /// Where particles are born, relative to the emitter's origin.
    void setSourcePosition(const Point2& position) { settings_.sourcePosition = position; }
    const Point2& getSourcePosition() const { return settings_.sourcePosition; }
    void setPosVar(const Point2& variance) { settings_.posVar = variance; }
    const Point2& getPosVar() const { return settings_.posVar; }
    /// Applies to particles born from now on.
    void setPositionType(ParticlePositionType type) { settings_.positionType = type; }
    ParticlePositionType getPositionType() const { return settings_.positionType; }

    void setEmitterMode(EmitterMode mode) { settings_.mode = mode; }
    EmitterMode getEmitterMode() const { return settings_.mode; }
    // Gravity mode.
    void setGravity(const Point2& gravity) { settings_.gravity.gravity = gravity; }
    const Point2& getGravity() const { return settings_.gravity.gravity; }
    void setSpeed(float speed) { settings_.gravity.speed = speed; }
    float getSpeed() const { return settings_.gravity.speed; }
    void setSpeedVar(float speed) { settings_.gravity.speedVar = speed; }
    float getSpeedVar() const { return settings_.gravity.speedVar; }
    void setRadialAccel(float accel) { settings_.gravity.radialAccel = accel; }
    float getRadialAccel() const { return settings_.gravity.radialAccel; }
    void setRadialAccelVar(float accel) { settings_.gravity.radialAccelVar = accel; }
    float getRadialAccelVar() const { return settings_.gravity.radialAccelVar; }
    void setTangentialAccel(float accel) { settings_.gravity.tangentialAccel = accel; }
    float getTangentialAccel() const { return settings_.gravity.tangentialAccel; }
    void setTangentialAccelVar(float accel) { settings_.gravity.tangentialAccelVar = accel; }
    float getTangentialAccelVar() const { return settings_.gravity.tangentialAccelVar; }
    void setRotationIsDir(bool follow) { settings_.gravity.rotationIsDir = follow; }
    bool getRotationIsDir() const { return settings_.gravity.rotationIsDir; }
    // Radius mode.
    void setStartRadius(float radius) { settings_.radius.startRadius = radius; }
    float getStartRadius() const { return settings_.radius.startRadius; }
    void setStartRadiusVar(float radius) { settings_.radius.startRadiusVar = radius; }
    float getStartRadiusVar() const { return settings_.radius.startRadiusVar; }
    /// ParticleSettings::kStartEqualsEnd keeps each particle on its start radius.
    void setEndRadius(float radius) { settings_.radius.endRadius = radius; }
    float getEndRadius() const { return settings_.radius.endRadius; }
    void setEndRadiusVar(float radius) { settings_.radius.endRadiusVar = radius; }
    float getEndRadiusVar() const { return settings_.radius.endRadiusVar; }
    /// Degrees per second, counter-clockwise.
    void setRotatePerSecond(float degrees) { settings_.radius.rotatePerSecond = degrees; }
    float getRotatePerSecond() const { return settings_.radius.rotatePerSecond; }
    void setRotatePerSecondVar(float degrees) { settings_.radius.rotatePerSecondVar = degrees; }
    float getRotatePerSecondVar() const { return settings_.radius.rotatePerSecondVar; }

    // --- inspection ---------------------------------------------------------------
    /// One live particle as it would be drawn now.
    struct ParticleView {
        /// Centre in world space.
        Point2 position;
        /// Side in the emitter's units (before the node's scale).
        float size = 0.f;
        /// Degrees, clockwise.
        float rotation = 0.f;
        Color4 color;
        /// Seconds left.
        float timeToLive = 0.f;
    };
    /// `index` below getParticleCount(); the order changes as particles die.
    ParticleView getParticle(std::size_t index) const;

    // --- node -------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine2& transform) override;

    ParticleSystem() = default;

private:
    struct Particle {
        /// Offset from the emitter's origin, in its units.
        Point2 pos;
        /// The emitter's origin at birth: world point (free) or parent-space point (relative).
        Point2 origin;
        Color4 color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        // Gravity mode.
        Point2 dir;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        // Radius mode (angle in radians).
        float angle = 0.f, radiansPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
    };

    void emit(const Affine2& toWorld, const Affine2& toParent);
    void step(Particle& p, float dt) const;
    /// Where particles are drawn: the node's transform, its parent's, and the map from
    /// scene-graph world points to drawn points (identity unless visited under another transform).
    struct Spaces {
        Affine2 toWorld, parentToWorld, worldToDrawn;
    };
    Point2 centreOf(const Particle& p, const Spaces& spaces) const;
    void finish();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    RefPtr<Texture2D> texture_;
    double emitOwed_ = 0.0;
    double elapsed_ = 0.0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
