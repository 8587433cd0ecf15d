#include "engine/scene/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/particles/DefaultParticleTexture.h"
#include "engine/scene/particles/ParticleFile.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;

/// -1..1 in the 10000 steps every random draw of the game uses.
float spread() { return Random::uniform(-1.f, 1.f); }

float clamp01(float v) { return v < 0.f ? 0.f : v > 1.f ? 1.f : v; }

Color4 drawColor(const Color4& base, const Color4& var)
{
    // Four draws in a fixed order, so a seed always gives the same colours.
    float r = base.r + var.r * spread();
    float g = base.g + var.g * spread();
    float b = base.b + var.b * spread();
    float a = base.a + var.a * spread();
    return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
}

/// Particles owed a fraction this close to whole are emitted now: summed frame times fall
/// a hair short of the exact figure, and an explosion must be complete within its duration.
constexpr double kEmitTolerance = 1e-4;

template <class T, class Init>
T* makeAutoreleased(Init&& init)
{
    T* system = new T();
    if (!init(*system)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

}  // namespace

// --- creation ---------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return makeAutoreleased<ParticleSystem>([&](ParticleSystem& s) { return s.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(std::size_t count)
{
    ParticleSettings settings;
    settings.totalParticles = count;
    return createWithSettings(settings);
}

ParticleSystem* ParticleSystem::createWithSettings(const ParticleSettings& settings)
{
    return makeAutoreleased<ParticleSystem>([&](ParticleSystem& s) { return s.initWithSettings(settings); });
}

bool ParticleSystem::initWithSettings(const ParticleSettings& settings)
{
    if (!Node::init() || settings.totalParticles == 0) return false;
    settings_ = settings;
    setTotalParticles(settings.totalParticles);
    texture_ = defaultParticleTexture();
    active_ = true;
    elapsed_ = 0.0;
    emitOwed_ = 0.0;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    std::optional<ParticleFileContents> contents = readParticleFile(plistFile);
    if (!contents || !initWithSettings(contents->settings)) return false;
    if (Texture2D* texture = loadParticleFileTexture(*contents)) texture_ = texture;
    return true;
}

// --- running ----------------------------------------------------------------------

void ParticleSystem::stopSystem()
{
    active_ = false;
    emitOwed_ = 0.0;
}

void ParticleSystem::resetSystem()
{
    particles_.clear();
    active_ = true;
    elapsed_ = 0.0;
    emitOwed_ = 0.0;
}

void ParticleSystem::setTotalParticles(std::size_t count)
{
    count = std::min(count, kMaxParticles);
    settings_.totalParticles = count;
    if (particles_.size() > count) particles_.resize(count);
    particles_.reserve(count);
}

void ParticleSystem::setTexture(Texture2D* texture) { texture_ = texture ? texture : defaultParticleTexture(); }

bool ParticleSystem::setTextureFile(const std::string& name)
{
    TextureCache* cache = SceneContext::textures();
    Texture2D* texture = cache ? cache->addImage(name) : nullptr;
    if (!texture) return false;
    texture_ = texture;
    return true;
}

void ParticleSystem::setBlendAdditive(bool additive)
{
    settings_.blend = additive ? BlendFunc::additive() : BlendFunc::premultiplied();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// --- simulation -------------------------------------------------------------------

void ParticleSystem::emit(const Affine2& toWorld, const Affine2& toParent)
{
    const ParticleSettings& s = settings_;
    Particle p;

    float life = s.life + s.lifeVar * spread();
    // A zero life still lives one step, so its rates of change stay finite.
    p.timeToLive = std::max(life, 1e-4f);

    p.pos = {s.sourcePosition.x + s.posVar.x * spread(), s.sourcePosition.y + s.posVar.y * spread()};
    switch (s.positionType) {
    case ParticlePositionType::Free: p.origin = toWorld.apply(Point2{}); break;
    case ParticlePositionType::Relative: p.origin = toParent.apply(Point2{}); break;
    case ParticlePositionType::Grouped: break;
    }

    Color4 start = drawColor(s.startColor, s.startColorVar);
    Color4 end = drawColor(s.endColor, s.endColorVar);
    float ttl = p.timeToLive;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};

    float startSize = std::max(0.f, s.startSize + s.startSizeVar * spread());
    float endSize = startSize;
    if (s.endSize != ParticleSettings::kStartEqualsEnd) endSize = std::max(0.f, s.endSize + s.endSizeVar * spread());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / ttl;

    float startSpin = s.startSpin + s.startSpinVar * spread();
    float endSpin = s.endSpin + s.endSpinVar * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    float angle = (s.angle + s.angleVar * spread()) * kRadiansPerDegree;
    if (s.mode == EmitterMode::Gravity) {
        float speed = s.gravity.speed + s.gravity.speedVar * spread();
        p.dir = Point2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = s.gravity.radialAccel + s.gravity.radialAccelVar * spread();
        p.tangentialAccel = s.gravity.tangentialAccel + s.gravity.tangentialAccelVar * spread();
        if (s.gravity.rotationIsDir) p.rotation = -p.dir.angle() / kRadiansPerDegree;
    } else {
        float startRadius = s.radius.startRadius + s.radius.startRadiusVar * spread();
        float endRadius = startRadius;
        if (s.radius.endRadius != ParticleSettings::kStartEqualsEnd) {
            endRadius = s.radius.endRadius + s.radius.endRadiusVar * spread();
        }
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / ttl;
        p.angle = angle;
        p.radiansPerSecond = (s.radius.rotatePerSecond + s.radius.rotatePerSecondVar * spread()) * kRadiansPerDegree;
        p.pos = s.sourcePosition + Point2{std::cos(angle), std::sin(angle)} * startRadius;
    }
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const
{
    if (settings_.mode == EmitterMode::Gravity) {
        Point2 radial = (p.pos - settings_.sourcePosition).normalized();
        Point2 tangential{-radial.y, radial.x};
        Point2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + settings_.gravity.gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = settings_.sourcePosition + Point2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt)
{
    if (!(dt > 0.f) || !std::isfinite(dt)) return;

    if (active_ && settings_.emissionRate > 0.f && !isFull()) {
        emitOwed_ += double(dt) * settings_.emissionRate;
        if (emitOwed_ >= 1.0 - kEmitTolerance) {
            Affine2 toWorld = getNodeToWorldTransform();
            Affine2 toParent = getNodeToParentTransform();
            while (!isFull() && emitOwed_ >= 1.0 - kEmitTolerance) {
                emit(toWorld, toParent);
                emitOwed_ -= 1.0;
            }
            if (isFull()) emitOwed_ = 0.0;
        }
    }
    if (active_) {
        elapsed_ += dt;
        if (settings_.duration != ParticleSettings::kDurationInfinity && elapsed_ >= settings_.duration) stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.f) {
            step(p, dt);
            ++i;
        } else {
            // Order does not matter to the picture; swapping keeps removal constant-time.
            p = particles_.back();
            particles_.pop_back();
        }
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_) finish();
}

void ParticleSystem::finish()
{
    unscheduleUpdate();
    if (!getParent()) return;
    // The scheduler is still inside this node's update: hand the last reference to the
    // pool so the node dies at the end of the frame, not under our feet.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

// --- drawing ----------------------------------------------------------------------

Point2 ParticleSystem::centreOf(const Particle& p, const Spaces& spaces) const
{
    const Affine2& toWorld = spaces.toWorld;
    switch (settings_.positionType) {
    case ParticlePositionType::Free: return spaces.worldToDrawn.apply(p.origin) + toWorld.applyVector(p.pos);
    case ParticlePositionType::Relative: return spaces.parentToWorld.apply(p.origin) + toWorld.applyVector(p.pos);
    case ParticlePositionType::Grouped: break;
    }
    return toWorld.apply(p.pos);
}

ParticleSystem::ParticleView ParticleSystem::getParticle(std::size_t index) const
{
    if (index >= particles_.size()) return {};
    const Particle& p = particles_[index];
    Affine2 toWorld = getNodeToWorldTransform();
    Spaces spaces{toWorld, toWorld * getParentToNodeTransform(), Affine2::identity()};
    return {centreOf(p, spaces), p.size, p.rotation, p.color, p.timeToLive};
}

void ParticleSystem::draw(Renderer& renderer, const Affine2& transform)
{
    if (particles_.empty()) return;
    // Free particles remember scene-graph world points; whoever visits us (a transition, a
    // render texture) may draw that world somewhere else.
    Spaces spaces{transform, transform * getParentToNodeTransform(), transform * getWorldToNodeTransform()};
    float opacity = getDisplayedOpacity() / 255.f;

    quads_.resize(particles_.size());
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        Point2 centre = centreOf(p, spaces);
        float half = p.size * 0.5f;
        // Clockwise spin, then the emitter's own scale and rotation.
        float radians = -p.rotation * kRadiansPerDegree;
        float c = std::cos(radians) * half, s = std::sin(radians) * half;
        Point2 right = transform.applyVector(Point2{c, s});
        Point2 up = transform.applyVector(Point2{-s, c});
        Pixel4 color = premultiply({p.color.r, p.color.g, p.color.b, p.color.a * opacity});
        Point2 bl = centre - right - up, br = centre + right - up, tl = centre - right + up, tr = centre + right + up;
        quads_[i] = {{bl.x, bl.y, 0.f, 1.f, color},
                     {br.x, br.y, 1.f, 1.f, color},
                     {tl.x, tl.y, 0.f, 0.f, color},
                     {tr.x, tr.y, 1.f, 0.f, color}};
    }
    renderer.addQuads(QuadMaterial{texture_.get(), nullptr, settings_.blend}, quads_.data(), quads_.size());
}

}  // namespace engine
