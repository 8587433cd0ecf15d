// The scene catalogue with the page table of the program (stand-in pages for now),
// on a headless engine with real GL: what each value builds, what a failing page
// gives, and the road through one site walked with real taps.
#include <gtest/gtest.h>

#include <map>

#include "framework/layers/PageUnavailableLayer.h"
#include "framework/layers/PlainButton.h"
#include "game/GameManager.h"
#include "game/PawnPosition.h"
#include "game/ProgressFile.h"
#include "pages/PageTable.h"
#include "pages/placeholder/PlaceholderPageLayer.h"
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
        dunedig::installStandInPages();
    }

    static dunedig::VORLA_PageLayer* pageOf(engine::Scene* scene)
    {
        if (!scene || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<dunedig::VORLA_PageLayer*>(scene->getChildren()[0]);
    }

    dunedig::PlaceholderPageLayer* standIn() const { return dynamic_cast<dunedig::PlaceholderPageLayer*>(runningPage()); }

    /// Taps a button of the running page and waits for the next page to open.
    void press(dunedig::PlainButton* button)
    {
        ASSERT_NE(button, nullptr);
        const engine::Rect2 box = button->getBoundingBox();
        game().tap({box.getMidX(), box.getMidY()});
        game().step(2.1);
        ASSERT_TRUE(inputOn());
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
    for (bool realPages : {false, true}) {
    if (realPages) dunedig::installPageTable();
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
            EXPECT_EQ(page->getEnablePageLayerAnimationOnEnter(), curtains);
            EXPECT_FALSE(page->isKeyBackButtonEnabled()) << "input of a page starts off";
            const bool built = value == dunedig::SCENE_MAP || value == dunedig::SCENE_GAME_SELECTOR ||
                               value == dunedig::SCENE_CLEAN || value == dunedig::SCENE_BONES ||
                               value == dunedig::SCENE_DIG ||
                               (value >= dunedig::SCENE_TERRENO && value <= dunedig::SCENE_SFINGE);
            EXPECT_EQ(dynamic_cast<dunedig::PlaceholderPageLayer*>(page) == nullptr, realPages && built);
        }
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
    ASSERT_NE(standIn(), nullptr);
    EXPECT_EQ(standIn()->getStandsFor(), dunedig::SCENE_GAME_SELECTOR);
}

TEST_F(SceneCatalogueTest, StandInsWalkTheRoadOfASiteAndRecordItsFind)
{
    game().run(GameManager::getScene(dunedig::SCENE_GAME_SELECTOR, false));
    game().frames(1);
    ASSERT_EQ(standIn()->getBackButton(), nullptr) << "the main menu has no back button";
    press(standIn()->getForwardButton());
    ASSERT_EQ(standIn()->getStandsFor(), dunedig::SCENE_MAP);
    EXPECT_TRUE(dunedig::ProgressFile::exists()) << "the map's start sequence made the progress file";

    press(standIn()->getForwardButton());  // the pawn stands on the first site: key 1, a pyramid
    ASSERT_EQ(standIn()->getStandsFor(), dunedig::SCENE_PIRAMIDE);
    EXPECT_EQ(GameManager::sharedInstance().getKey(), 1);
    EXPECT_EQ(GameManager::sharedInstance().getNextPosPedina(), 1);

    press(standIn()->getForwardButton());
    ASSERT_EQ(standIn()->getStandsFor(), dunedig::SCENE_DIG);
    press(standIn()->getForwardButton());
    ASSERT_EQ(standIn()->getStandsFor(), dunedig::SCENE_CLEAN);
    press(standIn()->getForwardButton());
    ASSERT_EQ(standIn()->getStandsFor(), dunedig::SCENE_BONES);
    EXPECT_EQ(standIn()->getForwardButton(), nullptr);

    dunedig::PlainButton* complete = standIn()->getCompleteButton();
    ASSERT_NE(complete, nullptr);
    const engine::Rect2 box = complete->getBoundingBox();
    game().tap({box.getMidX(), box.getMidY()});
    EXPECT_TRUE(GameManager::getOggettoFounded(1));
    EXPECT_EQ(dunedig::readPawnPosition(), 1);

    press(standIn()->getBackButton());
    ASSERT_EQ(standIn()->getStandsFor(), dunedig::SCENE_MAP);
    press(standIn()->getForwardButton());  // the pawn moved on: key 2, the sphinx
    EXPECT_EQ(standIn()->getStandsFor(), dunedig::SCENE_SFINGE);
    press(standIn()->getBackButton());
    press(standIn()->getBackButton());
    EXPECT_EQ(standIn()->getStandsFor(), dunedig::SCENE_GAME_SELECTOR);

    const std::vector<std::string> expected = {
        "GameSelectorPageLayer", "MapPageLayer", "PiramidePageLayer", "DigPageLayer",  "CleanPageLayer",
        "BonesPageLayer",        "MapPageLayer", "SfingePageLayer",   "MapPageLayer", "GameSelectorPageLayer"};
    EXPECT_EQ(pagesEntered(), expected);
    EXPECT_TRUE(traced("page").front().value("placeholder", false));
    // A bot finds the buttons it pressed here in the page lines: the complete button of
    // the first site page where it was tapped.
    const std::vector<nlohmann::json> pages = traced("page");
    ASSERT_GE(pages.size(), 3u);
    const nlohmann::json& sitePage = pages[2];
    ASSERT_EQ(sitePage.value("name", ""), "PiramidePageLayer");
    const nlohmann::json& rect = sitePage["layout"]["complete"];
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_NEAR(rect[0].get<float>() + rect[2].get<float>() / 2.f, box.getMidX(), 1.f);
    EXPECT_NEAR(rect[1].get<float>() + rect[3].get<float>() / 2.f, box.getMidY(), 1.f);
    EXPECT_TRUE(sitePage["layout"].contains("back") && sitePage["layout"].contains("forward"));
}

TEST(StandInRoutes, EntrancePagesFollowTheSiteKey)
{
    using dunedig::PlaceholderPageLayer;
    const std::pair<int, SceneTypes> cases[] = {
        {1, dunedig::SCENE_PIRAMIDE}, {5, dunedig::SCENE_PIRAMIDE}, {13, dunedig::SCENE_PIRAMIDE},
        {2, dunedig::SCENE_SFINGE},   {14, dunedig::SCENE_SFINGE},  {3, dunedig::SCENE_TERRENO},
        {11, dunedig::SCENE_TERRENO}, {4, dunedig::SCENE_MONTAGNA}, {12, dunedig::SCENE_MONTAGNA},
        {0, dunedig::SCENE_MONTAGNA}, {-3, dunedig::SCENE_PIRAMIDE},
    };
    for (auto [key, page] : cases) EXPECT_EQ(PlaceholderPageLayer::entrancePageForKey(key), page) << "key " << key;
}

}  // namespace
