#pragma once
// The two hole-frame sequences of a scenery: six pictures each, from the untouched
// earth mound (stage 00) to the deepest hole (stage 05). Only the top square of each
// picture is used, its side the width of the first picture of the first sequence.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"
#include "pages/dig/DigScenery.h"

namespace dunedig {

using HoleSequence = std::vector<engine::RefPtr<engine::SpriteFrame>>;

struct HoleFrames {
    HoleSequence first;
    HoleSequence second;
};

/// Both sequences of `scenery` (the vectors hold one reference to each frame). A
/// picture that cannot be loaded is left out, so its sequence is shorter; without the
/// first picture both are empty. GL thread only (the pictures become textures).
HoleFrames loadHoleFrames(const DigScenery& scenery);

}  // namespace dunedig
