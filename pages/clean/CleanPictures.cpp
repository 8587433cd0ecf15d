/*
 * Lists the picture files for the current site by joining fixed names, the tool and stain tables,
 * and one numbered picture for each corner in the site's layout.
 */
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/site/DigBursts.h"
#include "game/site/PageArrows.h"
#include "pages/clean/CleanEffects.h"
#include "pages/clean/CleanPageLayer.h"
#include "pages/clean/CleanPositions.h"
#include "pages/clean/CleanTools.h"

namespace dunedig {

std::vector<std::string> CleanPageLayer::pictures()
{
    const int key = GameManager::sharedInstance().getKey();
    std::vector<std::string> names = {kBackgroundPicture,       kToolsPanelPicture, kCheckMarkPicture,
                                      kPrizePicture,            kRaysPicture,       kSparkleTexture,
                                      PageArrows::kBackPicture, PageArrows::kForwardPicture,
                                      // The brush's dust.
                                      DustPuffLook{}.texture};
    for (const CleanToolSpec& tool : kCleanTools) names.insert(names.end(), {tool.iconOff, tool.iconOn, tool.handTool});
    for (const CleanStainSpec& stain : kCleanStains) names.push_back(stain.picture);
    // The layout decides how many pieces there are, so a site without corners in it adds no piece
    // pictures.
    const size_t pieces = readCleanLayout(key).corners.size();
    // Numbering starts at 1: key 7 with three corners gives 7_1.png, 7_2.png and 7_3.png.
    for (size_t i = 1; i <= pieces; ++i) names.push_back(std::to_string(key) + "_" + std::to_string(i) + ".png");
    return names;
}

}  // namespace dunedig
