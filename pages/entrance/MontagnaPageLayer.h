#pragma once
// The mountain's entrance page (SCENE_MONTAGNA): a mountainside framed by rock wings,
// with eight rocks always at the places of "MontagnaPosition.xml" (each point a rock's
// top-left corner). Rocks 3, 6 and 7 overlap their neighbours and take the hits where
// they do. A position file with fewer than eight points places that many rocks.

#include "pages/entrance/FindEntrance.h"

namespace dunedig {

class MontagnaPageLayer : public FindEntrance {
public:
    static constexpr int kRocks = 8;
    static constexpr int kStages = 5;
    static constexpr const char* kPositionFile = "MontagnaPosition.xml";
    /// A rock's picture is this much larger than the background's scale makes it.
    static constexpr float kRockScale = 1.2f;

    /// Autoreleased; null when the page base fails.
    static MontagnaPageLayer* create();
    /// The catalogue's factory for SCENE_MONTAGNA.
    static VORLA_PageLayer* createPage() { return create(); }
    bool init() override;

private:
    void placeRocks();
    void addWings();
};

}  // namespace dunedig
