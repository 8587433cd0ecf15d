// The scene catalogue with the page table of the program, on a headless engine with real
// GL: what each value builds and what a failing page gives. The road through a site on
// these pages is walked by the program tests of the puzzle page.
#include <gtest/gtest.h>

#include <map>

#include "framework/layers/PageUnavailableLayer.h"
#include "game/GameManager.h"
#include "pages/PageTable.h"
#include "tests/framework/layers/PageFixture.h"

namespace {

using dunedig::GameManager;
using dunedig::SceneTypes;

class SceneCatalogueTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dunedig::installPageTable();
    }

    static dunedig::VORLA_PageLayer* pageOf(engine::Scene* scene)
    {
        if (!scene || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<dunedig::VORLA_PageLayer*>(scene->getChildren()[0]);
    }

};

TEST_F(SceneCatalogueTest, EveryValueBuildsItsPageWithTheCurtainFlagAndOthersNothing)
{
    const std::map<int, std::string> pages = {
        {3, "DigPageLayer"},      {4, "MapPageLayer"},      {5, "BonesPageLayer"},
        {6, "GameSelectorPageLayer"}, {7, "TerrenoPageLayer"}, {8, "MontagnaPageLayer"},
        {9, "PiramidePageLayer"}, {10, "SfingePageLayer"},  {11, "CleanPageLayer"},
    };
    EXPECT_EQ(GameManager::getMainScene(), dunedig::SCENE_GAME_SELECTOR);
    for (int value = -1; value <= 13; ++value) {
        for (bool curtains : {true, false}) {
            SCOPED_TRACE(testing::Message() << "value " << value << " curtains " << curtains);
            engine::Scene* scene = GameManager::getScene(static_cast<SceneTypes>(value), curtains);
            auto found = pages.find(value);
            if (found == pages.end()) {
                EXPECT_EQ(scene, nullptr);
                continue;
            }
            dunedig::VORLA_PageLayer* page = pageOf(scene);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->getPageClassName(), found->second);
            EXPECT_EQ(dynamic_cast<dunedig::PageUnavailableLayer*>(page), nullptr) << "a page of its own";
            EXPECT_EQ(page->getEnablePageLayerAnimationOnEnter(), curtains);
            EXPECT_FALSE(page->isKeyBackButtonEnabled()) << "input of a page starts off";
        }
    }
}

TEST_F(SceneCatalogueTest, APageWhoseInitialisationFailsGivesThePageThatSaysSo)
{
    int attempts = 0;
    dunedig::SceneCatalogue::setPageFactory(dunedig::SCENE_CLEAN, [&attempts]() -> dunedig::VORLA_PageLayer* {
        ++attempts;
        return nullptr;
    });
    engine::Scene* scene = GameManager::getScene(dunedig::SCENE_CLEAN, true);
    auto* unavailable = dynamic_cast<dunedig::PageUnavailableLayer*>(pageOf(scene));
    ASSERT_NE(unavailable, nullptr);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(unavailable->getFailedPageName(), "CleanPageLayer");
    EXPECT_TRUE(unavailable->getEnablePageLayerAnimationOnEnter());

    // Shown as a page change would show it: it opens, takes input, and its back key leads home.
    game().run(scene);
    game().step(1.1);
    EXPECT_TRUE(inputOn());
    game().key(engine::KeyCode::KEY_BACK);
    game().step(2.1);
    ASSERT_NE(runningPage(), nullptr);
    EXPECT_EQ(runningPage()->getPageClassName(), "GameSelectorPageLayer");
}

}  // namespace
