#include "engine/scene/AnimationCache.h"

#include <algorithm>
#include <memory>

#include "engine/base/PropertyList.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {

std::unique_ptr<AnimationCache> gInstance;

Animation* readAnimation(const PlistValue& entry)
{
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    Animation* animation = Animation::create();
    const PlistValue* delay = entry.find("delayPerUnit");
    animation->setDelayPerUnit((delay ? *delay : entry["delay"]).asFloat(0.f));
    int64_t loops = entry["loops"].asInteger(1);
    animation->setLoops(loops > 0 ? static_cast<unsigned>(std::min<int64_t>(loops, 1 << 30)) : 1u);
    animation->setRestoreOriginalFrame(entry["restoreOriginalFrame"].asBool(false));
    for (const PlistValue& item : entry["frames"].values()) {
        if (item.isString()) {
            animation->addFrame(frames.getSpriteFrameByName(item.asString()));
        } else if (item.isDict()) {
            animation->addFrame(frames.getSpriteFrameByName(item["spriteframe"].asString()),
                                item["delayUnits"].asFloat(1.f));
        }
    }
    return animation->getFrames().empty() ? nullptr : animation;
}

}  // namespace

AnimationCache& AnimationCache::getInstance()
{
    if (!gInstance) {
        gInstance = std::make_unique<AnimationCache>();
    }
    return *gInstance;
}

void AnimationCache::destroyInstance() { gInstance.reset(); }

bool AnimationCache::addAnimationsWithFile(const std::string& plist)
{
    std::string path = SpriteFrameCache::resolveListPath(plist);
    if (path.empty()) return false;
    PlistValue list = plist::parse(FileUtils::getInstance().getStringFromFile(path));
    if (!list.isDict()) return false;
    addAnimationsWithDictionary(list, plist);
    return true;
}

size_t AnimationCache::addAnimationsWithDictionary(const PlistValue& list, const std::string& listFile)
{
    for (const PlistValue& sheet : list["properties"]["spritesheets"].values()) {
        std::string name = SpriteFrameCache::fileBesideList(listFile, sheet.asString());
        if (!name.empty()) SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
    }
    const PlistValue& animations = list["animations"];
    size_t added = 0;
    for (size_t i = 0; i < animations.keys().size(); ++i) {
        const std::string& name = animations.keys()[i];
        const PlistValue& entry = animations.values()[i];
        if (name.empty() || !entry.isDict()) continue;
        if (Animation* animation = readAnimation(entry)) {
            addAnimation(animation, name);
            ++added;
        }
    }
    return added;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(std::string_view name) const
{
    auto it = animations_.find(std::string(name));
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(std::string_view name) { animations_.erase(std::string(name)); }

}  // namespace engine
