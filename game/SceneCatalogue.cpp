#include "game/SceneCatalogue.h"

#include <array>

#include "engine/scene/Scene.h"
#include "framework/layers/PageCatalogue.h"
#include "framework/layers/PageUnavailableLayer.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "game/GameManager.h"

namespace dunedig {

namespace {

constexpr int kFirstPage = SCENE_DIG;
constexpr int kLastPage = SCENE_CLEAN;

struct Entry {
    const char* className;
    SceneCatalogue::PageFactory factory;
    SceneCatalogue::PictureLister pictures;
};

std::array<Entry, kLastPage + 1>& table()
{
    static auto* entries = new std::array<Entry, kLastPage + 1>{{
        {"", {}},
        {"", {}},
        {"", {}},
        {"DigPageLayer", {}},
        {"MapPageLayer", {}},
        {"BonesPageLayer", {}},
        {"GameSelectorPageLayer", {}},
        {"TerrenoPageLayer", {}},
        {"MontagnaPageLayer", {}},
        {"PiramidePageLayer", {}},
        {"SfingePageLayer", {}},
        {"CleanPageLayer", {}},
    }};
    return *entries;
}

SceneCatalogue::InfoLayerOpener& infoLayerOpener()
{
    static auto* opener = new SceneCatalogue::InfoLayerOpener();
    return *opener;
}

}  // namespace

bool SceneCatalogue::namesPage(int type) { return type >= kFirstPage && type <= kLastPage; }

std::string SceneCatalogue::pageClassName(int type) { return namesPage(type) ? table()[type].className : ""; }

void SceneCatalogue::setPageFactory(SceneTypes type, PageFactory factory)
{
    if (!namesPage(type)) return;
    table()[type].factory = std::move(factory);
    installPageCatalogue(&SceneCatalogue::getScene, GameManager::getMainScene());
    installPagePictures(&SceneCatalogue::pagePictures);
}

void SceneCatalogue::setPagePictures(SceneTypes type, PictureLister lister)
{
    if (!namesPage(type)) return;
    table()[type].pictures = std::move(lister);
    installPagePictures(&SceneCatalogue::pagePictures);
}

std::vector<std::string> SceneCatalogue::pagePictures(int type)
{
    if (!namesPage(type)) return {};
    // Copied: a lister may change the table while it runs.
    PictureLister lister = table()[type].pictures;
    return lister ? lister() : std::vector<std::string>{};
}

bool SceneCatalogue::hasPageFactory(SceneTypes type) { return namesPage(type) && table()[type].factory; }

void SceneCatalogue::setInfoLayerOpener(InfoLayerOpener opener) { infoLayerOpener() = std::move(opener); }

engine::Node* SceneCatalogue::openInfoLayer(VORLA_PageLayer& page)
{
    // Copied: the opener may change the table while it runs.
    InfoLayerOpener opener = infoLayerOpener();
    return opener ? opener(page) : nullptr;
}

void SceneCatalogue::clear()
{
    for (Entry& entry : table()) {
        entry.factory = {};
        entry.pictures = {};
    }
    infoLayerOpener() = {};
    installPageCatalogue({}, 0);
    installPagePictures({});
}

engine::Scene* SceneCatalogue::getScene(int type, bool curtainsOnEnter)
{
    if (!namesPage(type)) return nullptr;
    const Entry& entry = table()[type];
    // Copied: a factory may change the table while it runs.
    PageFactory factory = entry.factory;
    VORLA_PageLayer* page = factory ? factory() : nullptr;
    if (!page) return unavailablePageScene(type, entry.className, curtainsOnEnter);
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(page);
    page->setEnablePageLayerAnimationOnEnter(curtainsOnEnter);
    return scene;
}

}  // namespace dunedig
