#pragma once
// The mountain's entrance page (SCENE_MONTAGNA): a mountainside framed by rock wings,
// with eight rocks always at the places of "MontagnaPosition.xml" (each point a rock's
// top-left corner). Rocks 3, 6 and 7 overlap their neighbours and take the hits where
// they do. A position file with fewer than eight points places that many rocks.

#include <array>

#include "pages/entrance/FindEntrance.h"

namespace dunedig {

class MontagnaPageLayer : public FindEntrance {
public:
    static constexpr int kRocks = 8;
    static constexpr int kStages = 5;
    static constexpr const char* kPositionFile = "MontagnaPosition.xml";
    static constexpr const char* kAtlas = "Montagna.plist";
    static constexpr const char* kBackground = "montagna_base.jpg";
    static constexpr const char* kHolePicture = "montagna_buco.png";
    /// The three small pebbles, then the six big ones.
    static constexpr std::array<const char*, 9> kPebbles{
        "montagna_sassetti1.png", "montagna_sassetti2.png", "montagna_sassetti3.png",
        "montagna_sassetti4.png", "montagna_sassetti5.png", "montagna_sassetti6.png",
        "montagna_sassetti7.png", "montagna_sassetti8.png", "montagna_sassetti9.png"};
    static constexpr int kSmallPebbles = 3;
    /// The stage wings: in front, over the top, at the right and at the left.
    static constexpr std::array<const char*, 4> kWings{"montagna_quinta_front.png", "montagna_quinta_up.png",
                                                      "montagna_quinta_dx.png", "montagna_quinta_sx.png"};
    /// A rock's picture is this much larger than the background's scale makes it.
    static constexpr float kRockScale = 1.2f;

    /// Autoreleased; null when the page base fails.
    static MontagnaPageLayer* create();
    /// The catalogue's factory for SCENE_MONTAGNA.
    static VORLA_PageLayer* createPage() { return create(); }
    /// Every picture the page shows, for loading them before it is built.
    static std::vector<std::string> pictures();
    bool init() override;

private:
    void placeRocks();
    void addWings();
};

}  // namespace dunedig
