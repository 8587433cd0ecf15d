/*
 * Makes the three short particle effects of the cleaning page. Brush dust and stars start from
 * particle files, while the air puff starts from a built-in preset that is then adjusted. Each
 * function returns an emitter without a parent, already positioned and set to remove itself when
 * finished, so adding it to a node is left to the caller.
 */
#include "pages/clean/CleanEffects.h"

#include "engine/scene/Node.h"
#include "engine/scene/particles/ParticlePresets.h"
#include "engine/scene/particles/ParticleSystem.h"

namespace dunedig {

namespace {

// The air: the meteor preset blown hard to the right and cut short.
constexpr float kPuffNozzleX = 0.3f;  // of the tool's box, from its anchor point
constexpr float kPuffNozzleY = 0.19f;
constexpr engine::Point2 kPuffGravity{5000.f, 0.f};
constexpr float kPuffLife = 0.2f;
// The emitter must have a finite duration to finish, and its automatic removal waits for that.
constexpr float kPuffDuration = 0.1f;
constexpr float kPuffStartSize = 300.f;
constexpr float kPuffSpeed = 1000.f;
constexpr float kPuffScale = 0.3f;  // of the tool's scale
constexpr engine::Color4 kPuffStartColor{1.f, 1.f, 1.f, 0.3f};
constexpr engine::Color4 kPuffEndColor{1.f, 1.f, 1.f, 0.f};

constexpr float kSparkleSeconds = 1.5f;
constexpr float kSparkleLifeVar = 0.5f;
constexpr float kSparkleSize = 0.1f;  // of the piece's width
constexpr float kSparkleSizeVar = 0.025f;
// End size as a multiple of the start size, so the stars grow while they live.
constexpr float kSparkleGrowth = 1.65f;

}  // namespace

engine::ParticleSystem* makeBrushDust(engine::Point2 at, float scale)
{
    engine::ParticleSystem* dust = engine::ParticleSystem::create(kBrushDustFile);
    if (!dust) return nullptr;
    dust->setScale(scale);
    dust->setPosition(at);
    dust->setAutoRemoveOnFinish(true);
    return dust;
}

engine::ParticleSystem* makeAirPuff(const engine::Node& tool)
{
    engine::ParticleMeteor* puff = engine::ParticleMeteor::create();
    if (!puff) return nullptr;
    const engine::Size2 box = tool.getBoundingBox().size;
    // The offset is a share of the tool's box as shown. With a box of 200 by 300 the puff starts
    // 60 to the right of the tool's position and 57 above it. The result is in the space of the
    // tool's parent, so the puff has to be added to that same node.
    puff->setPosition(tool.getPosition() + engine::Point2{kPuffNozzleX * box.width, kPuffNozzleY * box.height});
    puff->setGravity(kPuffGravity);
    puff->setLife(kPuffLife);
    puff->setDuration(kPuffDuration);
    puff->setStartSize(kPuffStartSize);
    puff->setSpeed(kPuffSpeed);
    // Following the tool's scale keeps the puff in proportion on every screen: a tool at 0.5 gives
    // a puff at 0.15.
    puff->setScale(tool.getScale() * kPuffScale);
    puff->setStartColor(kPuffStartColor);
    puff->setEndColor(kPuffEndColor);
    puff->setAutoRemoveOnFinish(true);
    return puff;
}

engine::ParticleSystem* makeSparkle(const engine::Rect2& pieceBox)
{
    engine::ParticleSystem* stars = engine::ParticleSystem::create(kSparkleFile);
    if (!stars) return nullptr;
    stars->setTextureFile(kSparkleTexture);
    stars->setPositionType(engine::ParticlePositionType::Grouped);
    stars->setDuration(kSparkleSeconds);
    // Stars are emitted for 1.5 s and live 1 to 2 s each, so the last ones can be seen until about
    // 3.5 s after the start.
    stars->setLife(kSparkleSeconds);
    stars->setLifeVar(kSparkleLifeVar);
    const float width = pieceBox.size.width;
    // For a piece 200 wide the stars start at 20 and end at 33, each give or take 5.
    const float startSize = kSparkleSize * width;
    stars->setStartSize(startSize);
    stars->setStartSizeVar(kSparkleSizeVar * width);
    stars->setEndSize(kSparkleGrowth * startSize);
    stars->setEndSizeVar(kSparkleSizeVar * width);
    stars->setPosition({pieceBox.origin.x + width / 2.f, pieceBox.origin.y + pieceBox.size.height / 2.f});
    // The variance reaches half a side in both directions from the centre, so the stars are born
    // all over the box: one from x = 100 to 300 has its centre at 200 and a variance of 100.
    stars->setPosVar({0.5f * width, 0.5f * pieceBox.size.height});
    stars->setAutoRemoveOnFinish(true);
    return stars;
}

}  // namespace dunedig
