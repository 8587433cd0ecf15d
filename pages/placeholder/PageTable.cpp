#include "pages/placeholder/PageTable.h"

#include "game/SceneCatalogue.h"
#include "pages/placeholder/PlaceholderPageLayer.h"

namespace dunedig {

namespace {
void standIn(SceneTypes type)
{
    SceneCatalogue::setPageFactory(type, [type]() -> VORLA_PageLayer* { return PlaceholderPageLayer::create(type); });
}
}  // namespace

void installPageTable()
{
    standIn(SCENE_DIG);
    standIn(SCENE_MAP);
    standIn(SCENE_BONES);
    standIn(SCENE_GAME_SELECTOR);
    standIn(SCENE_TERRENO);
    standIn(SCENE_MONTAGNA);
    standIn(SCENE_PIRAMIDE);
    standIn(SCENE_SFINGE);
    standIn(SCENE_CLEAN);
}

}  // namespace dunedig
