// The splash logo's skeleton ("LogoSpine.json") against the pack's atlas: every animation
// it holds is played, posed and carried down the bones.

#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonAtlasReader.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonReader.h"
#include "fuzz/support/FuzzInput.h"

namespace {

const engine::SkeletonAtlas& packAtlas()
{
    static const engine::SkeletonAtlas atlas =
        engine::parseSkeletonAtlas(engine::FileUtils::getInstance().getStringFromFile("LogoSpine.atlas"))
            .value_or(engine::SkeletonAtlas{});
    return atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto skeleton = engine::parseSkeletonData(fuzzsupport::asText(data, size), packAtlas(), &error);
    if (!skeleton) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    std::vector<engine::BonePose> pose;
    std::vector<engine::Affine2> world;
    for (const engine::AnimationData& animation : skeleton->animations) {
        engine::SkeletonAnimationState state(*skeleton);
        FUZZ_CHECK(state.setAnimation(0, animation.name, true));
        state.addAnimation(0, animation.name, false);
        for (double dt : {0.0, 1.0 / 60, 0.5, 3.0, 1e9}) {
            state.update(dt, [](int, int) {});
            pose = engine::setupPose(*skeleton);
            state.apply(pose);
            engine::computeWorldTransforms(*skeleton, pose, world);
            FUZZ_CHECK(world.size() == skeleton->bones.size());
        }
    }
    return 0;
}
