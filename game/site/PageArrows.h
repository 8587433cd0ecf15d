#pragma once
// The two arrows of the site pages (entrance, dig, cleaning): back at the top left,
// forward at the top right, each a double-confirm button a sixth of the screen high
// with a margin of a hundredth of the screen height. The forward arrow lets a player
// skip a step only on a site whose find was completed before; otherwise it is there
// but invisible and disabled.

#include "engine/base/Geometry.h"
#include "framework/base/Selector.h"

namespace engine {
class Node;
}

namespace dunedig {

class VORLA_ButtonDoubleConfirm;

struct PageArrows {
    static constexpr const char* kBackPicture = "btn_back.png";
    static constexpr const char* kForwardPicture = "btn_forward.png";
    static constexpr float kHeightFactor = 0.16f;

    /// Children of the page they were added to; null when a picture is missing.
    VORLA_ButtonDoubleConfirm* back = nullptr;
    VORLA_ButtonDoubleConfirm* forward = nullptr;
};

/// Adds both arrows to `page` (a screen `screen` large) at `zOrder`; a confirmed second
/// tap on them calls `back` or `forward`. `touchPriority` 0 dispatches them in drawing
/// order, any other value at that fixed priority. The forward arrow is invisible and
/// disabled unless `siteFound`.
PageArrows addPageArrows(engine::Node& page, engine::Size2 screen, int zOrder, int touchPriority, Selector back,
                         Selector forward, bool siteFound);

}  // namespace dunedig
