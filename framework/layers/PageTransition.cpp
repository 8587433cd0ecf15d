#include "framework/layers/PageTransition.h"

#include "engine/runtime/transitions/Transitions.h"

namespace dunedig {

namespace {
constexpr float kFlipSeconds = 0.5f;
constexpr float kRotoZoomSeconds = 0.5f;
constexpr float kSlideSeconds = 1.5f;
constexpr float kQuickFlipSeconds = 0.1f;
}  // namespace

float pageTransitionDuration(int type)
{
    switch (type) {
        case TRANSITION_FLIP_ANGULAR: return kFlipSeconds;
        case TRANSITION_ROTO_ZOOM: return kRotoZoomSeconds;
        case TRANSITION_SLIDE_IN_LEFT:
        case TRANSITION_SLIDE_IN_RIGHT:
        case TRANSITION_SLIDE_IN_BOTTOM:
        case TRANSITION_SLIDE_IN_TOP: return kSlideSeconds;
        default: return kQuickFlipSeconds;
    }
}

engine::Scene* makePageTransition(int type, engine::Scene* next)
{
    if (!next) return nullptr;
    using engine::TransitionSlideIn;
    const float seconds = pageTransitionDuration(type);
    switch (type) {
        case TRANSITION_FLIP_ANGULAR:
            return engine::TransitionFlipAngular::create(seconds, next,
                                                         engine::TransitionFlipAngular::Orientation::LeftOver);
        case TRANSITION_ROTO_ZOOM: return engine::TransitionRotoZoom::create(seconds, next);
        case TRANSITION_SLIDE_IN_LEFT: return TransitionSlideIn::create(seconds, next, TransitionSlideIn::From::Left);
        case TRANSITION_SLIDE_IN_RIGHT: return TransitionSlideIn::create(seconds, next, TransitionSlideIn::From::Right);
        case TRANSITION_SLIDE_IN_BOTTOM:
            return TransitionSlideIn::create(seconds, next, TransitionSlideIn::From::Bottom);
        case TRANSITION_SLIDE_IN_TOP: return TransitionSlideIn::create(seconds, next, TransitionSlideIn::From::Top);
        default: return engine::TransitionFlipAngular::create(seconds, next);
    }
}

}  // namespace dunedig
