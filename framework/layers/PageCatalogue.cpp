#include "framework/layers/PageCatalogue.h"

namespace dunedig {

namespace {
struct Catalogue {
    PageSceneBuilder builder;
    PagePictureLister pictures;
    int mainScene = 0;
};

Catalogue& catalogue()
{
    static Catalogue* instance = new Catalogue();
    return *instance;
}
}  // namespace

void installPageCatalogue(PageSceneBuilder builder, int mainScene)
{
    catalogue().builder = std::move(builder);
    catalogue().mainScene = mainScene;
}

engine::Scene* catalogueScene(int sceneType, bool curtainsOnEnter)
{
    // Copied: a builder may install another catalogue while it runs.
    PageSceneBuilder builder = catalogue().builder;
    return builder ? builder(sceneType, curtainsOnEnter) : nullptr;
}

int catalogueMainScene() { return catalogue().mainScene; }

void installPagePictures(PagePictureLister lister) { catalogue().pictures = std::move(lister); }

std::vector<std::string> cataloguePictures(int sceneType)
{
    PagePictureLister lister = catalogue().pictures;
    return lister ? lister(sceneType) : std::vector<std::string>{};
}

}  // namespace dunedig
