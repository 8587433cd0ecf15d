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
    /// Every picture the page shows, for loading them before it is built.
    static std::vector<std::string> pictures() { return layout().pictures(); }
    bool init() override;
};

}  // namespace dunedig
