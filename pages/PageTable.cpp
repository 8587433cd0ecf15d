#include "pages/PageTable.h"

#include "game/SceneCatalogue.h"
#include "pages/map/MapPageLayer.h"
#include "pages/menu/GameSelectorPageLayer.h"
#include "pages/placeholder/PlaceholderPageLayer.h"

namespace dunedig {

void installStandInPages()
{
    for (SceneTypes type : {SCENE_DIG, SCENE_MAP, SCENE_BONES, SCENE_GAME_SELECTOR, SCENE_TERRENO, SCENE_MONTAGNA,
                            SCENE_PIRAMIDE, SCENE_SFINGE, SCENE_CLEAN}) {
        SceneCatalogue::setPageFactory(type,
                                       [type]() -> VORLA_PageLayer* { return PlaceholderPageLayer::create(type); });
    }
}

void installPageTable()
{
    installStandInPages();
    SceneCatalogue::setPageFactory(SCENE_GAME_SELECTOR, []() -> VORLA_PageLayer* { return GameSelectorPageLayer::create(); });
    SceneCatalogue::setPageFactory(SCENE_MAP, &MapPageLayer::createPage);
}

}  // namespace dunedig
