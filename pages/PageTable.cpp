/*
 * Connects the game's scene values to their pages by handing functions to the scene catalogue. The
 * functions are passed, not called, so installing the table builds no page and collects no picture
 * list. Two blocks cover the same nine scene values, one with the function that creates the page
 * and one with the function that names its pictures, and a last call sets how the parents' area
 * opens.
 */
#include "pages/PageTable.h"

#include "game/SceneCatalogue.h"
#include "pages/clean/CleanPageLayer.h"
#include "pages/dig/DigPageLayer.h"
#include "pages/entrance/MontagnaPageLayer.h"
#include "pages/entrance/PiramidePageLayer.h"
#include "pages/entrance/SfingePageLayer.h"
#include "pages/entrance/TerrenoPageLayer.h"
#include "pages/map/MapPageLayer.h"
#include "pages/menu/GameSelectorPageLayer.h"
#include "pages/parents/ShowInfoLayer.h"
#include "pages/parents/VORLA_InfoLayer.h"
#include "pages/puzzle/BonesPageLayer.h"

namespace dunedig {

void installPageTable()
{
    // This page is created through a lambda that returns it as the common page type, where the
    // others pass their own createPage.
    SceneCatalogue::setPageFactory(SCENE_GAME_SELECTOR, []() -> VORLA_PageLayer* { return GameSelectorPageLayer::create(); });
    // A new page needs an entry here and another in the picture block below. With a factory alone,
    // this table would give the catalogue no pictures to load for it ahead of the page change.
    SceneCatalogue::setPageFactory(SCENE_MAP, &MapPageLayer::createPage);
    SceneCatalogue::setPageFactory(SCENE_CLEAN, &CleanPageLayer::createPage);
    SceneCatalogue::setPageFactory(SCENE_BONES, &BonesPageLayer::createPage);
    SceneCatalogue::setPageFactory(SCENE_DIG, &DigPageLayer::createPage);
    SceneCatalogue::setPageFactory(SCENE_PIRAMIDE, &PiramidePageLayer::createPage);
    SceneCatalogue::setPageFactory(SCENE_SFINGE, &SfingePageLayer::createPage);
    SceneCatalogue::setPageFactory(SCENE_TERRENO, &TerrenoPageLayer::createPage);
    SceneCatalogue::setPageFactory(SCENE_MONTAGNA, &MontagnaPageLayer::createPage);
    // What each page shows, so a page change loads it while the curtains close.
    SceneCatalogue::setPagePictures(SCENE_GAME_SELECTOR, &GameSelectorPageLayer::pictures);
    SceneCatalogue::setPagePictures(SCENE_MAP, &MapPageLayer::pictures);
    SceneCatalogue::setPagePictures(SCENE_CLEAN, &CleanPageLayer::pictures);
    SceneCatalogue::setPagePictures(SCENE_BONES, &BonesPageLayer::pictures);
    SceneCatalogue::setPagePictures(SCENE_DIG, &DigPageLayer::pictures);
    SceneCatalogue::setPagePictures(SCENE_PIRAMIDE, &PiramidePageLayer::pictures);
    SceneCatalogue::setPagePictures(SCENE_SFINGE, &SfingePageLayer::pictures);
    SceneCatalogue::setPagePictures(SCENE_TERRENO, &TerrenoPageLayer::pictures);
    SceneCatalogue::setPagePictures(SCENE_MONTAGNA, &MontagnaPageLayer::pictures);
    // The parents' area is no page kind of its own: it opens over the page that asks for it.
    SceneCatalogue::setInfoLayerOpener([](VORLA_PageLayer& page) -> engine::Node* { return showInfoLayer(page); });
}

}  // namespace dunedig
