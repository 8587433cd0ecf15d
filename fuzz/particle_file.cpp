// Particle files ("ParticleDust1.plist" and the others): the emitter a file describes, with
// its picture (by name or embedded), run for a few seconds and drawn.

#include "engine/base/Affine2.h"
#include "engine/base/PropertyList.h"
#include "engine/scene/particles/ParticleFile.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/NullScene.h"

namespace {

fuzzsupport::NullScene& scene()
{
    static auto* instance = new fuzzsupport::NullScene();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    scene();
    const auto contents = engine::particleFileFromPlist(engine::plist::parse(fuzzsupport::asText(data, size)));
    if (!contents) return 0;
    FUZZ_CHECK(contents->settings.totalParticles <= engine::ParticleSystem::kMaxParticles);
    if (engine::ParticleSystem* system = engine::ParticleSystem::createWithSettings(contents->settings)) {
        if (engine::Texture2D* texture = engine::loadParticleFileTexture(*contents)) system->setTexture(texture);
        for (float dt : {0.f, 1.f / 60, 0.25f, 1.f, 1.f}) {
            system->update(dt);
            scene().renderer().beginFrame();
            system->visit(scene().renderer(), engine::Affine2::identity());
            scene().renderer().endFrame();
        }
    }
    scene().endRun();
    scene().textures().removeUnusedTextures();
    return 0;
}
