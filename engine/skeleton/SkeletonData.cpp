#include "engine/skeleton/SkeletonData.h"

namespace engine {

const AtlasRegion* SkeletonAtlas::findRegion(std::string_view name) const
{
    for (const AtlasRegion& region : regions) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

int SkeletonData::findBone(std::string_view name) const
{
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimationData* SkeletonData::findAnimation(std::string_view name) const
{
    for (const AnimationData& animation : animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

}  // namespace engine
