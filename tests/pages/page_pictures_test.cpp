// Every page of the game names the pictures it shows, so a page change can load them while
// the curtains close: built after its pictures were loaded, a page decodes none on the spot.
// Logic only, on the null backend, for every site's scenery, find and figure.
#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "framework/layers/PagePictures.h"
#include "game/SceneCatalogue.h"
#include "pages/PageTable.h"
#include "tests/framework/layers/PageFixture.h"

namespace {

using dunedig::SceneCatalogue;
using dunedig::SceneTypes;

class PagePicturesTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dunedig::installPageTable();
    }

    /// Pictures decoded on the spot while a page of `type` is built after its listed
    /// pictures were loaded; empty when the list is complete.
    std::vector<std::string> decodedOnTheSpot(SceneTypes type)
    {
        engine::TextureCache& cache = *game().director().getTextureCache();
        cache.removeAllTextures();
        dunedig::PagePictures loaded;
        loaded.load(SceneCatalogue::pagePictures(type));
        loaded.finish();
        const uint64_t decodes = cache.synchronousDecodes();
        engine::Scene* scene = SceneCatalogue::getScene(type, true);
        EXPECT_NE(scene, nullptr);
        std::vector<std::string> missing;
        if (cache.synchronousDecodes() != decodes) {
            // Which ones: whatever the cache holds now that the list did not name.
            const std::vector<std::string> listed = SceneCatalogue::pagePictures(type);
            for (const std::string& name : cache.keys()) {
                if (std::find(listed.begin(), listed.end(), name) == listed.end()) missing.push_back(name);
            }
            if (missing.empty()) missing.push_back("(unnamed)");
        }
        return missing;
    }
};

TEST_F(PagePicturesTest, EveryPageBuiltAfterItsPicturesDecodesNoneOnTheSpot)
{
    auto& manager = dunedig::GameManager::sharedInstance();
    EXPECT_EQ(decodedOnTheSpot(dunedig::SCENE_GAME_SELECTOR), std::vector<std::string>{});
    EXPECT_EQ(decodedOnTheSpot(dunedig::SCENE_MAP), std::vector<std::string>{});
    for (SceneTypes entrance : {dunedig::SCENE_PIRAMIDE, dunedig::SCENE_SFINGE, dunedig::SCENE_TERRENO,
                                dunedig::SCENE_MONTAGNA}) {
        EXPECT_EQ(decodedOnTheSpot(entrance), std::vector<std::string>{}) << SceneCatalogue::pageClassName(entrance);
    }
    // Sites 1 to 4 have the four sceneries, and each its own find and figure.
    for (int key = 1; key <= 4; ++key) {
        SCOPED_TRACE(key);
        manager.setKey(key);
        for (SceneTypes type : {dunedig::SCENE_DIG, dunedig::SCENE_CLEAN, dunedig::SCENE_BONES}) {
            EXPECT_EQ(decodedOnTheSpot(type), std::vector<std::string>{}) << SceneCatalogue::pageClassName(type);
        }
    }
}

}  // namespace
