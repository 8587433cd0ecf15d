#pragma once
// The pyramid's entrance page (SCENE_PIRAMIDE): 40 bricks stacked into the stepped left
// flank of a pyramid that runs off the right edge of the screen, each row starting with
// a sloped brick.

#include "pages/entrance/BrickWallPage.h"

namespace dunedig {

class PiramidePageLayer : public BrickWallPage {
public:
    /// The pyramid's bricks, hole and scenery.
    static const BrickWallLayout& layout();

    /// Autoreleased; null when the page cannot be built (see BrickWallPage).
    static PiramidePageLayer* create();
    /// The catalogue's factory for SCENE_PIRAMIDE.
    static VORLA_PageLayer* createPage() { return create(); }
    bool init() override;
};

}  // namespace dunedig
