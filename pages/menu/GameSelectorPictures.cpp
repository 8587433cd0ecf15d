#include <string>
#include <vector>

#include "framework/layers/ScreenRatio.h"
#include "framework/localization/LocalizedSuffix.h"
#include "pages/menu/GameSelectorPageLayer.h"

namespace dunedig {

std::vector<std::string> GameSelectorPageLayer::pictures()
{
    const std::string suffix = screenRatioSuffix();
    std::vector<std::string> names = {
        // The sheet of both camel animations.
        "Cammello_Sheet.png",
        "main_back" + suffix + ".jpg",
        "main_quinta" + suffix + ".png",
        addLocalizedSuffix("logo", "png"),
        "main_obelisco4.png",
        "main_obelisco_luceplay.png",
        "main_info.png",
        "main_archeologo.png",
        "main_archeologo_occhi_chiusi.png",
        "main_cammello.png",
    };
    for (int n = 1; n <= 3; ++n) names.push_back("main_obelisco" + std::to_string(n) + ".png");
    for (int n = 2; n <= 3; ++n) names.push_back("main_obelisco_luce_ob" + std::to_string(n) + ".png");
    return names;
}

}  // namespace dunedig
