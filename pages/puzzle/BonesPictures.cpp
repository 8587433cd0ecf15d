/*
 * Lists the picture files of the puzzle page: a fixed set for the page, the dirt brush and the
 * notebook panel, then the front and back pictures of every object in the catalogue. The catalogue
 * is loaded afresh for the call and dropped at its end, while the names are copied into the
 * returned list.
 */
#include <string>
#include <vector>

#include "framework/paint/VORLA_PaintNode.h"
#include "game/GameManager.h"
#include "pages/puzzle/BonesPageLayer.h"
#include "pages/puzzle/InfoDinoPanel.h"
#include "pages/puzzle/configCategory.h"
#include "pages/puzzle/modelPackConfig.h"

namespace dunedig {

std::vector<std::string> BonesPageLayer::pictures()
{
    std::vector<std::string> names = {kBackground,
                                      kStripBackdrop,
                                      kInfoButton,
                                      kProfessor,
                                      kBackButton,
                                      kSpongeIcon,
                                      kSponge,
                                      kRays,
                                      kSparkleTexture,
                                      kDirtPicture,
                                      VORLA_PaintNode::kDefaultBrush,
                                      InfoDinoPanel::kNotebook,
                                      InfoDinoPanel::kRuledLines,
                                      InfoDinoPanel::kCloseButton};
    modelPackConfig catalogue;
    catalogue.loadCharacter(kCataloguePack, kCatalogueConfiguration, GameManager::sharedInstance().getKey());
    for (const auto& [id, category] : catalogue.getCategories()) {
        for (const auto& [objectId, piece] : category->objects) {
            // An object without a back part has an empty file2, and an empty name is no picture to
            // list.
            if (!piece->file1.empty()) names.push_back(piece->file1);
            if (!piece->file2.empty()) names.push_back(piece->file2);
        }
    }
    return names;
}

}  // namespace dunedig
