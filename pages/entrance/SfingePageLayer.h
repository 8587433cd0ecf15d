#pragma once
// The sphinx's entrance page (SCENE_SFINGE): 25 bricks stacked into a stepped wall,
// wider than the screen, in front of the sphinx.

#include "pages/entrance/BrickWallPage.h"

namespace dunedig {

class SfingePageLayer : public BrickWallPage {
public:
    /// The sphinx's bricks, hole and scenery.
    static const BrickWallLayout& layout();

    /// Autoreleased; null when the page cannot be built (see BrickWallPage).
    static SfingePageLayer* create();
    /// The catalogue's factory for SCENE_SFINGE.
    static VORLA_PageLayer* createPage() { return create(); }
    /// Every picture the page shows, for loading them before it is built.
    static std::vector<std::string> pictures() { return layout().pictures(); }
    bool init() override;
};

}  // namespace dunedig
