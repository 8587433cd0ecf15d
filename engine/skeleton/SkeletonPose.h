#pragma once
// Posing a skeleton: animated local poses from the setup pose, then world transforms
// (skeleton space, y up) down the bone hierarchy.

#include <vector>

#include "engine/base/Affine2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

/// translate(x, y) * rotate(rotation, counter-clockwise) * scale(scaleX, scaleY).
Affine2 boneLocalTransform(const BonePose& pose);

/// Every bone in its setup pose.
std::vector<BonePose> setupPose(const SkeletonData& data);

/// Replaces, on the bones `animation` moves, the parts it moves with setup value and the
/// animation's offset at `time` (seconds, held at the first and last keys). `pose` must hold
/// one entry per bone of `data`.
void applyAnimation(const SkeletonData& data, const AnimationData& animation, float time, std::vector<BonePose>& pose);

/// `world[i]` = parent's world * local(i); `world` is resized to the bone count.
void computeWorldTransforms(const SkeletonData& data, const std::vector<BonePose>& pose, std::vector<Affine2>& world);

}  // namespace engine
