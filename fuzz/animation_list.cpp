// Animation lists ("Cammello_SheetAnimations.plist" and the others): the sheets they name
// load from the pack into the frame cache, and every animation read plays on a sprite.

#include "engine/actions/AnimateAction.h"
#include "engine/base/PropertyList.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/NullScene.h"

namespace {

fuzzsupport::NullScene& scene()
{
    static auto* instance = new fuzzsupport::NullScene();
    return *instance;
}

void play(engine::Animation* animation)
{
    engine::Sprite* sprite = engine::Sprite::create();
    engine::Animate* animate = engine::Animate::create(animation);
    if (!sprite || !animate) return;
    animate->startWithTarget(sprite);
    for (float dt : {0.f, 0.05f, 0.5f, 5.f, 1e6f}) animate->step(dt);
    animate->stop();
    if (engine::Animate* backwards = animate->reverse()) {
        backwards->startWithTarget(sprite);
        backwards->step(0.1f);
        backwards->stop();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    scene();
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    const engine::PlistValue list = engine::plist::parse(fuzzsupport::asText(data, size));
    // Named after a list of the pack, so the sheets it names are found beside it.
    cache.addAnimationsWithDictionary(list, "Cammello_SheetAnimations.plist");
    for (const std::string& name : list["animations"].keys()) {
        if (engine::Animation* animation = cache.getAnimation(name)) play(animation);
    }
    cache.removeAllAnimations();
    scene().endRun();
    return 0;
}
