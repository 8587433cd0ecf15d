#pragma once
// The ground's entrance page (SCENE_TERRENO): open ground with eight stones of four
// kinds dealt anew each visit to eight of the places of "TerrenoPosition.xml" (each
// point a stone's middle). A stone lower on the screen is drawn over, and takes the
// hits from, every stone above it. A position file with fewer than eight points places
// that many stones.

#include "pages/entrance/FindEntrance.h"

namespace dunedig {

class TerrenoPageLayer : public FindEntrance {
public:
    static constexpr int kStones = 8;
    static constexpr int kKinds = 4;
    static constexpr int kStages = 5;
    static constexpr const char* kPositionFile = "TerrenoPosition.xml";
    static constexpr const char* kAtlas = "Terreno.plist";
    static constexpr const char* kBackground = "terreno_base.jpg";
    static constexpr const char* kHolePicture = "buco_terreno.png";

    /// Autoreleased; null when the page base fails.
    static TerrenoPageLayer* create();
    /// The catalogue's factory for SCENE_TERRENO.
    static VORLA_PageLayer* createPage() { return create(); }
    /// Every picture the page shows, for loading them before it is built.
    static std::vector<std::string> pictures();
    bool init() override;

private:
    void dealStones();
};

}  // namespace dunedig
