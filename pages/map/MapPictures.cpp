#include <string>
#include <vector>

#include "framework/localization/LocalizedSuffix.h"
#include "game/SiteList.h"
#include "pages/map/MapPageLayer.h"

namespace dunedig {

std::vector<std::string> MapPageLayer::pictures()
{
    std::vector<std::string> names = {kMapPicture, kTrenchPicture, kPawnPicture, kSmallArchaeologistPicture,
                                      kBackButtonPicture, addLocalizedSuffix(kLogoPicture, "png")};
    for (const MapPositionObj& site : loadPositions()) {
        const std::string key = std::to_string(site.getKey());
        names.push_back("pedina_" + key + ".png");
        names.push_back("pedina_black_" + key + ".png");
    }
    return names;
}

}  // namespace dunedig
