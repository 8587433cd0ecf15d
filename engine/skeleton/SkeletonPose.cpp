#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

/// The timeline's value at `time`: linear between keys, held before the first and after the last.
Point2 sample(const std::vector<TimelineKey>& keys, float time)
{
    if (time <= keys.front().time) return {keys.front().x, keys.front().y};
    if (time >= keys.back().time) return {keys.back().x, keys.back().y};
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const TimelineKey& key) { return t < key.time; });
    const TimelineKey& b = *next;
    const TimelineKey& a = *(next - 1);
    // upper_bound guarantees a.time <= time < b.time, so the span is never zero.
    float f = (time - a.time) / (b.time - a.time);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

}  // namespace

Affine2 boneLocalTransform(const BonePose& pose)
{
    // Reduce the angle first so large turns keep their precision.
    double radians = std::fmod(double(pose.rotation), 360.0) * kRadiansPerDegree;
    float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    return {c * pose.scaleX, s * pose.scaleX, -s * pose.scaleY, c * pose.scaleY, pose.x, pose.y};
}

std::vector<BonePose> setupPose(const SkeletonData& data)
{
    std::vector<BonePose> pose;
    pose.reserve(data.bones.size());
    for (const BoneData& bone : data.bones) pose.push_back(bone.setup);
    return pose;
}

void applyAnimation(const SkeletonData& data, const AnimationData& animation, float time, std::vector<BonePose>& pose)
{
    for (const BoneTimelines& timelines : animation.bones) {
        if (timelines.bone < 0 || std::size_t(timelines.bone) >= pose.size()) continue;
        const BonePose& setup = data.bones[timelines.bone].setup;
        BonePose& bone = pose[timelines.bone];
        if (!timelines.translate.empty()) {
            Point2 offset = sample(timelines.translate, time);
            bone.x = setup.x + offset.x;
            bone.y = setup.y + offset.y;
        }
        if (!timelines.rotate.empty()) bone.rotation = setup.rotation + sample(timelines.rotate, time).x;
        if (!timelines.scale.empty()) {
            Point2 factor = sample(timelines.scale, time);
            bone.scaleX = setup.scaleX * factor.x;
            bone.scaleY = setup.scaleY * factor.y;
        }
    }
}

void computeWorldTransforms(const SkeletonData& data, const std::vector<BonePose>& pose, std::vector<Affine2>& world)
{
    world.resize(data.bones.size());
    for (std::size_t i = 0; i < data.bones.size() && i < pose.size(); ++i) {
        Affine2 local = boneLocalTransform(pose[i]);
        int parent = data.bones[i].parent;
        world[i] = parent >= 0 && std::size_t(parent) < i ? world[parent] * local : local;
    }
}

}  // namespace engine
