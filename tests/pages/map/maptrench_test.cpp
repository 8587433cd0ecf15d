// Trenches, finds and pawn on the real map page: what each site shows, which taps open
// a site and which do not, the pawn's call for attention, and a finished expedition.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/services/TraceLayout.h"

#include "tests/pages/map/MapFixture.h"

namespace {

using dunedig::MapPageLayer;
using dunedig::VORLA_TouchObject;
using engine::Point2;

class MapTrenchTest : public maptest::MapTest {
protected:
    /// The map with its entry animation over and input on.
    MapPageLayer* readyMap()
    {
        MapPageLayer* map = openMap();
        harness->step(6.0);
        return map;
    }
    VORLA_TouchObject* findPicture(MapPageLayer* map, int order)
    {
        VORLA_TouchObject* found = nullptr;
        for (VORLA_TouchObject* object : map->getObjects()) {
            if (object->getTag() == order + MapPageLayer::kFindPictureTagBase) found = object;
        }
        return found;
    }
    bool opened(MapPageLayer* map) const { return map->getSceneToRun() >= 0; }
};

TEST_F(MapTrenchTest, AFreshExpeditionShowsThePawnOnTheFirstSiteAndLocksTheOthers)
{
    MapPageLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getSites().size(), 14u);
    EXPECT_EQ(map->getObjects().size(), 2u * 14u + 1u);
    ASSERT_NE(map->getPawn(), nullptr);
    EXPECT_EQ(map->getPawn()->getTag(), 1);
    EXPECT_EQ(map->getPawn()->getfilename(), "map_pedina_selected.png");
    EXPECT_EQ(findPicture(map, 0)->getfilename(), "map_miniatura_archeologo.png");
    EXPECT_FALSE(map->getTrenches()[0]->isVisible()) << "the pawn stands in its trench's place";
    EXPECT_FALSE(map->getTrenches()[0]->getLocked());
    for (int order = 1; order < 14; ++order) {
        SCOPED_TRACE(order);
        EXPECT_EQ(findPicture(map, order)->getfilename(), "pedina_black_" + std::to_string(order + 1) + ".png");
        EXPECT_TRUE(map->getTrenches()[order]->getLocked());
        EXPECT_TRUE(map->getTrenches()[order]->isVisible());
    }
    // Positions come from the site file, y measured down from the picture's top.
    EXPECT_EQ(map->getTrenches()[0]->getPosition(), (Point2{492.f, 2048.f - 1843.f}));

    // Entry: everything starts at scale 0; object i grows after 1.5 + 0.1 i seconds, the
    // trenches with one of the four trench sounds.
    const VORLA_TouchObject* last = map->getObjects().back();
    EXPECT_EQ(last->getScale(), 0.f);
    harness->step(1.5 + 0.1 * 28 - 0.05);
    EXPECT_EQ(last->getScale(), 0.f);
    harness->step(0.1);
    EXPECT_GT(last->getScale(), 0.f);
    const std::vector<std::string> sounds = played();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const std::string& s) { return s.rfind("cunetta_up_", 0) == 0; }),
              14);
    harness->step(1.1);
    EXPECT_FLOAT_EQ(last->getScale(), 1.f);
}

TEST_F(MapTrenchTest, ATapOpensOnlyWhenTheMapMovedLessThanAHundredthOfTheScreenHeight)
{
    struct Case {
        float moveBy;
        bool opens;
    };
    // H = 768: the limit is 7.68 pixels.
    for (const Case c : {Case{0.f, true}, Case{7.f, true}, Case{7.7f, false}, Case{20.f, false}}) {
        SCOPED_TRACE(c.moveBy);
        start({1024.f, 768.f});
        MapPageLayer* map = readyMap();
        ASSERT_NE(map, nullptr);
        // In the middle of the map, where a drag moves it freely.
        map->setNewPositionCartina({-300.f, 806.f});
        harness->frames(1);
        const Point2 at = onScreen(map, map->getTrenches()[0]);
        harness->touchDown(0, at);
        harness->frames(1);
        if (c.moveBy > 0.f) harness->touchMove(0, at + Point2{c.moveBy, 0.f});
        // The trench moved with the map, so the finger lifts on it still.
        harness->frames(1);
        harness->touchUp(0);
        EXPECT_EQ(opened(map), c.opens);
    }
}

TEST_F(MapTrenchTest, TheSmallArchaeologistOpensThePawnsSiteAndOtherFindPicturesStayDeaf)
{
    progressed(2);  // keys 1 and 2 found; the pawn and the small archaeologist on key 3
    MapPageLayer* map = readyMap();
    ASSERT_NE(map, nullptr);
    VORLA_TouchObject* small = findPicture(map, 2);
    ASSERT_EQ(small->getfilename(), MapPageLayer::kSmallArchaeologistPicture);
    // The head of the figure, well above the trench's box.
    const engine::Rect2 box = small->getBoundingBox();
    const Point2 head = map->getMap()->convertToWorldSpace({box.getMidX(), box.getMaxY() - 0.1f * box.size.height});
    ASSERT_EQ(trenchOfKey(map, 3)->getBoundingBox().containsPoint(map->getMap()->convertToNodeSpace(head)), false);

    // The picture of a completed (and so open) site above its trench opens nothing.
    const engine::Rect2 found = findPicture(map, 0)->getBoundingBox();
    const Point2 onFound = map->getMap()->convertToWorldSpace({found.getMidX(), found.getMaxY() - 0.1f * found.size.height});
    harness->tap(onFound);
    EXPECT_FALSE(opened(map));

    harness->tap(head);
    EXPECT_EQ(map->getSceneToRun(), dunedig::SCENE_TERRENO);
    EXPECT_EQ(dunedig::GameManager::sharedInstance().getKey(), 3);
    EXPECT_EQ(dunedig::GameManager::sharedInstance().getNextPosPedina(), 3);
}

TEST_F(MapTrenchTest, TheDescriptionGivesEveryTrenchWhereItIsDrawnNowAndItsState)
{
    progressed(2);
    MapPageLayer* map = readyMap();
    ASSERT_NE(map, nullptr);
    // Dragged a little, so the boxes must follow the view rather than the page's start.
    harness->drag({600.f, 400.f}, {560.f, 380.f}, 0.3);
    harness->step(3.0);
    const nlohmann::json layout = map->describe()["layout"];
    ASSERT_EQ(layout["trenches"].size(), 14u);
    for (int order = 0; order < 14; ++order) {
        SCOPED_TRACE(order);
        const nlohmann::json& trench = layout["trenches"][order];
        EXPECT_EQ(trench["site"], order + 1);
        EXPECT_EQ(trench["found"], order < 2);
        EXPECT_EQ(trench["open"], order <= 2);
        const auto rect = dunedig::rectFromTrace(trench["rect"]);
        ASSERT_TRUE(rect);
        const Point2 drawn = onScreen(map, trenchOfKey(map, order + 1));
        EXPECT_NEAR(rect->getMidX(), drawn.x, 0.5f);
        EXPECT_NEAR(rect->getMidY(), drawn.y, 0.5f);
    }
    EXPECT_TRUE(dunedig::rectFromTrace(layout["pawn"]));
    EXPECT_TRUE(dunedig::rectFromTrace(layout["back"]));

    const auto pawnSite = dunedig::rectFromTrace(layout["trenches"][2]["rect"]);
    harness->tap({pawnSite->getMidX(), pawnSite->getMidY()});
    EXPECT_EQ(map->getSceneToRun(), dunedig::SCENE_TERRENO);
}

TEST_F(MapTrenchTest, ASecondFingerCancelsTheTap)
{
    MapPageLayer* map = readyMap();
    ASSERT_NE(map, nullptr);
    const Point2 at = onScreen(map, map->getTrenches()[0]);
    harness->touchDown(0, at);
    harness->touchDown(1, {900.f, 100.f});
    harness->touchUp(1);
    EXPECT_FALSE(map->isSingleTouchCandidate());
    harness->touchUp(0);
    EXPECT_FALSE(opened(map));
}

TEST_F(MapTrenchTest, ALockedTrenchOnlyPlaysTheTapSound)
{
    MapPageLayer* map = readyMap();
    ASSERT_NE(map, nullptr);
    harness->audio().clearLog();
    VORLA_TouchObject* locked = trenchOfKey(map, 2);
    ASSERT_TRUE(locked->getLocked());
    harness->tap(onScreen(map, locked));
    EXPECT_EQ(played(), std::vector<std::string>{"tap2_fase1.mp3"});
    EXPECT_FALSE(opened(map));
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("Map_EXIST", false));
    EXPECT_EQ(dunedig::GameManager::sharedInstance().getKey(), 0);
}

TEST_F(MapTrenchTest, KeysSevenEightAndThirteenOpenTheGroundMountainAndPyramidPages)
{
    struct Case {
        int key;
        dunedig::SceneTypes page;
    };
    for (const Case c : {Case{7, dunedig::SCENE_TERRENO}, Case{8, dunedig::SCENE_MONTAGNA},
                         Case{13, dunedig::SCENE_PIRAMIDE}}) {
        SCOPED_TRACE(c.key);
        start({1024.f, 768.f});
        progressed(13);  // every site but the last completed: key 13 is done, 14 has the pawn
        MapPageLayer* map = readyMap();
        ASSERT_NE(map, nullptr);
        VORLA_TouchObject* trench = trenchOfKey(map, c.key);
        ASSERT_NE(trench, nullptr);
        // Bring the trench on screen the way a player would: by dragging.
        const Point2 at = onScreen(map, trench);
        harness->drag(at, Point2{512.f, 384.f}, 1.0);
        harness->frames(60);
        harness->tap(onScreen(map, trench));
        EXPECT_EQ(map->getSceneToRun(), c.page);
        EXPECT_EQ(dunedig::GameManager::sharedInstance().getKey(), c.key);
        EXPECT_TRUE(dunedig::GameManager::sharedInstance().getOggettoFounded());
        EXPECT_EQ(dunedig::GameManager::sharedInstance().getNextPosPedina(), 14);
        dunedig::VORLA_PageLayer* entrance = afterCurtains();
        ASSERT_NE(entrance, nullptr);
        EXPECT_EQ(entrance->getPageClassName(), dunedig::SceneCatalogue::pageClassName(c.page));
    }
}

TEST_F(MapTrenchTest, ThePawnRocksEveryEightSecondsAndTheSmallArchaeologistBouncesLater)
{
    MapPageLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    VORLA_TouchObject* pawn = map->getPawn();
    VORLA_TouchObject* small = findPicture(map, 0);
    const float smallY = small->getPositionY();
    const double created = harness->time() - harness->frameInterval();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const double due = created + 8.0 * round;
        harness->step(due - harness->time() - 0.05);
        EXPECT_EQ(pawn->getNumberOfRunningActions(), 0u);
        harness->audio().clearLog();
        harness->step(0.1);
        EXPECT_EQ(played(), std::vector<std::string>{"pedina_molla.mp3"});
        harness->step(0.05);
        EXPECT_GT(pawn->getRotation(), 0.f) << "rocking";
        harness->step(due + 1.3 - harness->time());
        EXPECT_FLOAT_EQ(small->getPositionY(), smallY) << "still waiting";
        harness->step(0.35);
        EXPECT_GT(small->getPositionY(), smallY + 1.f) << "bouncing";
        harness->step(2.0);
        EXPECT_FLOAT_EQ(small->getPositionY(), smallY);
        EXPECT_FLOAT_EQ(pawn->getRotation(), 0.f);
    }
}

TEST_F(MapTrenchTest, AFinishedExpeditionHasNoPawnNoSmallArchaeologistAndNoGlide)
{
    progressed(14);
    MapPageLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getPawnPosition(), 14);
    EXPECT_EQ(map->getPawn(), nullptr);
    EXPECT_EQ(map->getObjects().size(), 28u);
    EXPECT_FALSE(map->isScheduled(MapPageLayer::kPawnTimerKey));
    for (int order = 0; order < 14; ++order) {
        EXPECT_TRUE(map->getTrenches()[order]->isVisible());
        EXPECT_FALSE(map->getTrenches()[order]->getLocked());
        EXPECT_EQ(findPicture(map, order)->getfilename(), "pedina_" + std::to_string(order + 1) + ".png");
    }
    harness->step(2.4);
    EXPECT_EQ(map->getMap()->getPosition(), (Point2{0.f, 768.f})) << "no glide";
    harness->step(10.0);
    const std::vector<std::string> sounds = played();
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "pedina_molla.mp3") == sounds.end());
}

}  // namespace
