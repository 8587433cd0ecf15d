#pragma once
// The engine transition each TransitionTypes value leaves a page with (the
// curtains are not one: the page draws them itself).

#include "framework/layers/TransitionTypes.h"

namespace engine {
class Scene;
}

namespace dunedig {

/// Seconds the engine transition of `type` lasts: 0.5 for the flip and the roto-zoom,
/// 1.5 for the slides, 0.1 for the quick flip every other value (the curtains too) gets.
float pageTransitionDuration(int type);

/// `next` wrapped in the engine transition of `type`, autoreleased; null when `next` is null.
/// Values the enumeration lacks give the quick flip in the engine's default orientation.
engine::Scene* makePageTransition(int type, engine::Scene* next);

}  // namespace dunedig
