#pragma once
// The ways runScene can leave a page. Integer values, because pages store and
// pass them as plain numbers; a value missing from the list still leaves the
// page (with a quick flip), so a stray number never strands the player.

namespace dunedig {

enum TransitionTypes : int {
    TRANSITION_CURTAINS = 0,
    TRANSITION_FLIP_ANGULAR = 2,
    TRANSITION_ROTO_ZOOM = 3,
    TRANSITION_SLIDE_IN_LEFT = 6,
    TRANSITION_SLIDE_IN_RIGHT = 7,
    TRANSITION_SLIDE_IN_BOTTOM = 8,
    TRANSITION_SLIDE_IN_TOP = 9,
};

}  // namespace dunedig
