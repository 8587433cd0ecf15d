// The map between visits: the view kept while a site is played and forgotten on the
// way to the main menu, and the pawn moving on after a site is completed.

#include <fstream>
#include <sstream>

#include "tests/pages/map/MapFixture.h"

namespace {

using dunedig::MapPageLayer;
using dunedig::VORLA_PageLayer;
using engine::Point2;

class MapProgressTest : public maptest::MapTest {
protected:
    std::string progressFile() const
    {
        std::ifstream in(harness->dataDir() / "found_file.xml");
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    /// Taps the pawn's site and waits for its entrance page.
    VORLA_PageLayer* enterPawnSite(MapPageLayer* map)
    {
        harness->tap(onScreen(map, map->getTrenches()[map->getPawnPosition()]));
        return afterCurtains();
    }
    static bool allAtScale(MapPageLayer* map, float scale)
    {
        for (auto* object : map->getObjects()) {
            if (object->getScale() != scale) return false;
        }
        return true;
    }
};

TEST_F(MapProgressTest, TheViewComesBackAfterASiteAndIsForgottenAfterTheMainMenu)
{
    MapPageLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    harness->step(6.0);
    // A view of the player's own: zoomed in a little and dragged.
    harness->touchDown(0, {400.f, 400.f});
    harness->touchDown(1, {600.f, 400.f});
    for (int i = 1; i <= 5; ++i) harness->touchMove(1, {600.f + 20.f * i, 400.f});
    harness->touchUp(1);
    harness->touchUp(0);
    harness->drag({700.f, 400.f}, {600.f, 450.f}, 0.5);
    harness->step(2.0);
    const float zoom = map->getMap()->getScale();
    const Point2 position = map->getMap()->getPosition();
    ASSERT_GT(zoom, map->getMinimumZoom());

    VORLA_PageLayer* entrance = enterPawnSite(map);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->getPageClassName(), "PiramidePageLayer");
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    EXPECT_TRUE(settings.getBoolForKey("Map_EXIST", false));
    EXPECT_FLOAT_EQ(settings.getFloatForKey("Map_ZOOM"), zoom);

    entrance->pauseBtnBackClick(entrance);  // a site page's way back to the map
    map = dynamic_cast<MapPageLayer*>(afterCurtains());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isMapRestored());
    EXPECT_FLOAT_EQ(map->getMap()->getScale(), zoom);
    EXPECT_NEAR(map->getMap()->getPositionX(), position.x, 0.01f);
    EXPECT_NEAR(map->getMap()->getPositionY(), position.y, 0.01f);
    EXPECT_TRUE(allAtScale(map, 1.f)) << "no entry animation";
    harness->step(2.0);
    EXPECT_NEAR(map->getMap()->getPositionX(), position.x, 0.01f) << "no glide: the pawn has not moved";

    // The back button slides in, then leads to the main menu and forgets the view.
    harness->step(2.0);
    ASSERT_NE(map->getBackButton(), nullptr);
    harness->tap(map->getBackButton()->getPosition());
    EXPECT_FALSE(settings.getBoolForKey("Map_EXIST", true));
    EXPECT_EQ(map->getSceneToRun(), dunedig::SCENE_GAME_SELECTOR);
    dunedig::VORLA_PageLayer* menu = afterCurtains();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPageClassName(), "GameSelectorPageLayer");

    map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->isMapRestored());
    EXPECT_FLOAT_EQ(map->getMap()->getScale(), map->getMinimumZoom());
    EXPECT_EQ(map->getMap()->getPosition(), (Point2{0.f, 768.f}));
    EXPECT_TRUE(allAtScale(map, 0.f)) << "the entry animation runs";
}

TEST_F(MapProgressTest, CompletingTheFirstSiteMovesThePawnOnAndShowsTheFind)
{
    MapPageLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    harness->step(6.0);
    VORLA_PageLayer* entrance = enterPawnSite(map);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(dunedig::GameManager::sharedInstance().getKey(), 1);
    EXPECT_FALSE(dunedig::GameManager::sharedInstance().getOggettoFounded());
    EXPECT_EQ(dunedig::GameManager::sharedInstance().getNextPosPedina(), 1);
    // The site played to its end: the puzzle page records the find so.
    dunedig::GameManager::sharedInstance().completeFind();
    EXPECT_EQ(dunedig::readPawnPosition(), 1);
    EXPECT_NE(progressFile().find("id=\"1\" found=\"1\""), std::string::npos) << progressFile();

    entrance->pauseBtnBackClick(entrance);
    harness->step(1.1);  // the curtains have closed: the new map was just made
    map = dynamic_cast<MapPageLayer*>(page());
    ASSERT_NE(map, nullptr);
    const Point2 restored = map->getMap()->getPosition();
    EXPECT_EQ(map->getPawnPosition(), 1);
    ASSERT_NE(map->getPawn(), nullptr);
    EXPECT_EQ(map->getPawn()->getTag(), 2) << "the pawn stands on the site of order 1";
    EXPECT_FALSE(map->getTrenches()[1]->getLocked());
    EXPECT_FALSE(map->getTrenches()[1]->isVisible());
    EXPECT_TRUE(map->getTrenches()[0]->isVisible());
    EXPECT_TRUE(map->getTrenches()[2]->getLocked());
    std::string first, second;
    for (auto* object : map->getObjects()) {
        if (object->getTag() == 123) first = object->getfilename();
        if (object->getTag() == 124) second = object->getfilename();
    }
    EXPECT_EQ(first, "pedina_1.png");
    EXPECT_EQ(second, "map_miniatura_archeologo.png");

    // The pawn just moved: the map glides to it 0.4 s after it was made, for 1.0 s.
    harness->step(0.3);
    EXPECT_EQ(map->getMap()->getPosition(), restored);
    harness->step(1.3);
    const Point2 aim = map->pawnCentredPosition();
    EXPECT_NEAR(map->getMap()->getPositionX(), aim.x, 0.5f);
    EXPECT_NEAR(map->getMap()->getPositionY(), aim.y, 0.5f);
    EXPECT_NE(map->getMap()->getPosition(), restored);

    // Replaying the completed first site leaves the pawn where it is.
    harness->step(3.0);
    harness->drag(onScreen(map, map->getTrenches()[0]), {512.f, 384.f}, 0.5);
    harness->step(1.0);
    harness->tap(onScreen(map, map->getTrenches()[0]));
    entrance = afterCurtains();
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(dunedig::GameManager::sharedInstance().getOggettoFounded());
    dunedig::GameManager::sharedInstance().completeFind();
    EXPECT_EQ(dunedig::readPawnPosition(), 1);
}

}  // namespace
