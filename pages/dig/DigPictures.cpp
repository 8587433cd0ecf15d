/*
 * Gathers the names of the pictures the dig page shows, for the site GameManager currently holds.
 * The key is read once and decides both the scenery's pictures and the find's, so the site has to
 * be chosen before this is called.
 */
#include <string>
#include <vector>

#include "framework/layers/ScreenRatio.h"
#include "game/GameManager.h"
#include "game/site/DigBursts.h"
#include "game/site/DiggingHint.h"
#include "game/site/PageArrows.h"
#include "game/site/Pickaxe.h"
#include "pages/dig/DigPageLayer.h"
#include "pages/dig/DigScenery.h"
#include "pages/dig/TrenchSlots.h"

namespace dunedig {

std::vector<std::string> DigPageLayer::pictures()
{
    const int key = GameManager::sharedInstance().getKey();
    const DigScenery& scenery = sceneryForKey(key);
    std::vector<std::string> names = {
        ratioFileName(scenery.background, "jpg"),
        ratioFileName(scenery.frontLayer, "png"),
        // The creatures' sheet.
        "DigAnimEgypt_Sheet.png",
        kBackpackPicture,
        kPrizePicture,
        kEmptyTrenchPicture,
        kBarBackgroundPicture,
        kBarFullPicture,
        kBarPicture,
        PageArrows::kBackPicture,
        PageArrows::kForwardPicture,
        DiggingHint::kCrossPicture,
        Pickaxe::kPicture,
        DustPuffLook{}.texture,
        DebrisLook{}.texture,
    };
    // Two styles of six stages, the same ranges loadHoleFrames walks. A stage added there has to
    // be added here too, or its picture will be missing from this list.
    for (int style = 1; style <= 2; ++style) {
        for (int stage = 0; stage <= 5; ++stage) names.push_back(holePictureName(scenery, style, stage));
    }
    // Site 5 gives "5_1.png" to "5_9.png". Names are listed without checking that the pack has
    // them.
    for (int slot = 1; slot <= kTrenchCount; ++slot) names.push_back(findPictureName(key, slot));
    return names;
}

}  // namespace dunedig
