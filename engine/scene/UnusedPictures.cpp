#include "engine/scene/UnusedPictures.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

size_t removeUnusedPictures(TextureCache& textures)
{
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    AnimationCache& animations = AnimationCache::getInstance();

    // References the caches themselves hold on each frame: one per name in the frame cache,
    // one per use in an animation nobody but its cache holds.
    std::unordered_map<const Ref*, unsigned> cacheRefs;
    for (const auto& [name, frame] : frames.frames()) ++cacheRefs[frame.get()];
    for (const auto& [name, animation] : animations.animations()) {
        if (animation->getReferenceCount() != 1) continue;
        for (const Animation::Frame& frame : animation->getFrames()) ++cacheRefs[frame.frame.get()];
    }

    // A texture is unused when every reference to it is the texture cache's or an idle frame's.
    std::unordered_map<const Texture2D*, unsigned> idleFrameRefs;
    std::unordered_set<const SpriteFrame*> seen;
    for (const auto& [name, frame] : frames.frames()) {
        if (!seen.insert(frame.get()).second || !frame->getTexture()) continue;
        if (frame->getReferenceCount() == cacheRefs[frame.get()]) ++idleFrameRefs[frame->getTexture()];
    }
    std::unordered_set<const Texture2D*> unused;
    for (const std::string& key : textures.keys()) {
        const Texture2D* texture = textures.getTextureForKey(key);
        auto idle = idleFrameRefs.find(texture);
        if (idle == idleFrameRefs.end() || textures.isPinned(key)) continue;
        if (texture->getReferenceCount() == 1 + idle->second) unused.insert(texture);
    }

    if (!unused.empty()) {
        auto onUnused = [&](const Ref* frame) {
            auto* sprite = dynamic_cast<const SpriteFrame*>(frame);
            return sprite && unused.count(sprite->getTexture());
        };
        std::vector<std::string> idleAnimations;
        for (const auto& [name, animation] : animations.animations()) {
            if (animation->getReferenceCount() != 1) continue;
            for (const Animation::Frame& frame : animation->getFrames()) {
                if (onUnused(frame.frame.get())) {
                    idleAnimations.push_back(name);
                    break;
                }
            }
        }
        for (const std::string& name : idleAnimations) animations.removeAnimation(name);
        std::vector<std::string> idleFrames;
        for (const auto& [name, frame] : frames.frames()) {
            if (onUnused(frame.get())) idleFrames.push_back(name);
        }
        for (const std::string& name : idleFrames) frames.removeSpriteFrameByName(name);
    }
    return textures.removeUnusedTextures();
}

}  // namespace engine
