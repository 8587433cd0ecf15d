#pragma once
// Frame animations by name, loaded from animation property lists whose frames are names in
// the sprite-frame cache.
//
// Readable: an "animations" dict of name -> {"frames": [frame name, ...], "delay": seconds per
// frame, optional "loops" and "restoreOriginalFrame"}; a frames entry may also be a dict
// {"spriteframe": name, "delayUnits": n} with "delayPerUnit" in place of "delay". The sheets
// listed in "properties" -> "spritesheets" are loaded into the sprite-frame cache first. Lists
// without "properties" (the oldest layout) read the same way.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/Animation.h"

namespace engine {

class PlistValue;

/// GL thread only. Holds one reference to each animation (and through it to its frames),
/// so destroy it with the sprite-frame cache, while the GL context is current.
class AnimationCache {
public:
    /// Created on first use and freed (with every animation it holds) by destroyInstance() or by
    /// Director::destroyInstance().
    static AnimationCache& getInstance();
    static void destroyInstance();

    /// Adds the animations of the list `plist` (asset name or path), replacing those of the same
    /// name. False when the file is missing or is not a property list holding a dict; a list that
    /// defines no animation is valid. Frames missing from the sprite-frame cache are left out, and
    /// an animation none of whose frames exist is not added.
    bool addAnimationsWithFile(const std::string& plist);
    /// The same from a parsed list; sheet names are taken beside `listFile`. Returns how many were added.
    size_t addAnimationsWithDictionary(const PlistValue& list, const std::string& listFile);
    /// Adds or replaces (retained); null is ignored.
    void addAnimation(Animation* animation, const std::string& name);

    /// Null when none has that name. The object is shared: clone it before changing it.
    Animation* getAnimation(std::string_view name) const;
    void removeAnimation(std::string_view name);
    void removeAllAnimations() { animations_.clear(); }
    size_t size() const { return animations_.size(); }
    /// Every animation held, by name.
    const std::unordered_map<std::string, RefPtr<Animation>>& animations() const { return animations_; }

private:
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
