#pragma once
// The parsed logo skeleton: an atlas of picture regions, bones in their setup pose, slots that
// show a region on a bone, and animations of bone offsets. Plain values, no GL.
//
// Units: skeleton units (one per region pixel), y up, angles in degrees counter-clockwise,
// times in seconds.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One rectangle of the atlas picture, in pixels from its top-left corner.
struct AtlasRegion {
    std::string name;
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

struct SkeletonAtlas {
    /// The picture's name as written in the atlas (an asset name).
    std::string picture;
    /// The picture's size as the atlas declares it; texture coordinates are fractions of it.
    float width = 0.f, height = 0.f;
    std::vector<AtlasRegion> regions;

    /// Null when there is no region of that name.
    const AtlasRegion* findRegion(std::string_view name) const;
};

/// A bone's local transform: translate(x, y) * rotate(rotation) * scale(scaleX, scaleY).
struct BonePose {
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
};

struct BoneData {
    std::string name;
    /// Index of an earlier bone, or -1 for a bone at the skeleton's origin.
    int parent = -1;
    BonePose setup;
};

struct SlotData {
    std::string name;
    int bone = 0;
    /// The region's size in skeleton units; the region is centred on the bone's origin.
    float width = 0.f, height = 0.f;
    /// Texture coordinates of the region, v = 0 at the picture's top row.
    float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;
};

/// One key of a timeline. Translate uses (x, y) as offsets, rotate uses x as the added angle,
/// scale uses (x, y) as factors.
struct TimelineKey {
    float time = 0.f;
    float x = 0.f, y = 0.f;
};

struct BoneTimelines {
    int bone = 0;
    /// Each sorted by time; empty when the animation leaves that part of the bone alone.
    std::vector<TimelineKey> translate, rotate, scale;
};

struct AnimationData {
    std::string name;
    /// Seconds, never negative.
    float duration = 0.f;
    std::vector<BoneTimelines> bones;
};

struct SkeletonData {
    /// The logo's declared extent around its origin (for layout); 0 when not given.
    float width = 0.f, height = 0.f;
    /// Parents come before their children.
    std::vector<BoneData> bones;
    /// In drawing order, backmost first.
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;
    SkeletonAtlas atlas;

    /// -1 when there is no bone of that name.
    int findBone(std::string_view name) const;
    /// Null when there is no animation of that name.
    const AnimationData* findAnimation(std::string_view name) const;
};

}  // namespace engine
