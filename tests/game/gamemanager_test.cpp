#include "game/GameManager.h"

#include <csignal>
#include <sys/resource.h>

#include "game/MapProgress.h"
#include "tests/game/ProgressFixture.h"

namespace {

using namespace progresstest;
using dunedig::FindRecord;
using dunedig::GameManager;

class GameManagerTest : public ProgressTest {
protected:
    GameManager& game() { return GameManager::sharedInstance(); }

    /// Opens the site of `order` on a freshly started map, as a trench tap does.
    void openSiteOfOrder(int order)
    {
        auto map = dunedig::prepareMapProgress();
        for (const auto& site : map.sites) {
            if (site.getOrder() == order) return game().openSite(site.getKey(), map.sites, map.pawnPosition);
        }
        FAIL() << "no site of order " << order;
    }
};

TEST_F(GameManagerTest, SingleInstanceStartsWithItsInitialValuesAndResets)
{
    EXPECT_EQ(&GameManager::sharedInstance(), &game());
    game().setKey(7);
    game().setOggettoFounded(true);
    game().setNextPosPedina(3);
    game().setBackgroundSoundName("maintheme.mp3");
    GameManager::resetForTesting();
    EXPECT_EQ(game().getKey(), 0);
    EXPECT_FALSE(game().getOggettoFounded());
    EXPECT_EQ(game().getNextPosPedina(), 0);
    EXPECT_EQ(game().getBackgroundSoundName(), "maintheme2.mp3");
}

TEST_F(GameManagerTest, OpeningASiteRemembersItsKeyStateAndNextPawn)
{
    dunedig::SiteList sites = {{4, 0, 0, 0}, {9, 1, 0, 0}, {9, 2, 0, 0}};
    sites[1].setFound(true);
    game().openSite(9, sites, 1);
    EXPECT_EQ(game().getKey(), 9);
    EXPECT_TRUE(game().getOggettoFounded());  // the first site with the key decides
    EXPECT_EQ(game().getNextPosPedina(), 2);
    game().openSite(55, sites, 1);  // no such site: still stored, never completed before
    EXPECT_EQ(game().getKey(), 55);
    EXPECT_FALSE(game().getOggettoFounded());
}

TEST_F(GameManagerTest, StaticFoundAccessorsReadAndWriteTheFile)
{
    EXPECT_FALSE(GameManager::getOggettoFounded(1));  // no file yet
    dunedig::prepareMapProgress();
    EXPECT_TRUE(GameManager::setOggettoFounded(2, true));
    EXPECT_TRUE(GameManager::getOggettoFounded(2));
    EXPECT_FALSE(GameManager::getOggettoFounded(1));
    // A find is never taken back (only the parents' reset starts again, by deleting the file).
    EXPECT_FALSE(GameManager::setOggettoFounded(2, false));
    EXPECT_TRUE(GameManager::getOggettoFounded(2));
    EXPECT_FALSE(GameManager::setOggettoFounded(99, true));
    EXPECT_FALSE(GameManager::getOggettoFounded(99));
    EXPECT_EQ(progressWrites(), 2u);  // create and one save; the refusals write nothing
}

TEST_F(GameManagerTest, CompletingAFindRecordsItOnceAndMovesThePawn)
{
    openSiteOfOrder(0);
    EXPECT_EQ(game().completeFind(), FindRecord::Recorded);
    EXPECT_EQ(savedProgress(), packProgress(1));
    EXPECT_EQ(flushedPawn(), 1);

    std::string once = savedProgress();
    size_t writes = progressWrites();
    EXPECT_EQ(game().completeFind(), FindRecord::AlreadyRecorded);
    EXPECT_EQ(savedProgress(), once);
    EXPECT_EQ(flushedPawn(), 1);
    EXPECT_EQ(progressWrites(), writes);
}

TEST_F(GameManagerTest, FrozenPawnStaysWhileTheFindIsRecorded)
{
    dunedig::prepareMapProgress();
    storePawn(dunedig::kPawnPositionFrozen);
    game().setKey(1);
    game().setNextPosPedina(1);
    EXPECT_EQ(game().completeFind(), FindRecord::Recorded);
    EXPECT_TRUE(GameManager::getOggettoFounded(1));
    EXPECT_EQ(flushedPawn(), 100);
}

TEST_F(GameManagerTest, CompletionThatCannotBeSavedLeavesFileAndPawn)
{
    openSiteOfOrder(0);
    std::string before = savedProgress();
    size_t writes = progressWrites();
    {
        // Any write beyond a few bytes fails, as on a full disk.
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = old;
        tiny.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        FindRecord record = game().completeFind();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(record, FindRecord::WriteFailed);
    }
    EXPECT_EQ(savedProgress(), before);
    EXPECT_EQ(progressWrites(), writes);
    EXPECT_EQ(flushedPawn(), 0);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("POS_PEDINA", -1), 0);
}

TEST_F(GameManagerTest, CompletionOnADamagedOrForeignFileWritesNothing)
{
    std::string full = packProgress(2);
    std::string truncated = full.substr(0, full.find("\t<obj id=\"5\""));
    storePawn(2);
    game().setKey(3);
    game().setNextPosPedina(3);
    for (const std::string& bytes : {truncated, std::string("<oggetti><obj id=\"4\" found=\"0\"/></oggetti>")}) {
        putProgress(bytes);
        FindRecord expected = bytes == truncated ? FindRecord::Unreadable : FindRecord::NoEntry;
        EXPECT_EQ(game().completeFind(), expected);
        EXPECT_EQ(savedProgress(), bytes);
        EXPECT_EQ(flushedPawn(), 2);
    }
    fs::remove(progressPath());
    EXPECT_EQ(game().completeFind(), FindRecord::Unreadable);
    EXPECT_FALSE(fs::exists(progressPath()));
    EXPECT_EQ(progressWrites(), 0u);
}

TEST_F(GameManagerTest, PawnWalksTheExpeditionInOrderAndReplaysDoNotMoveIt)
{
    for (int order = 0; order < 14; ++order) {
        SCOPED_TRACE(order);
        auto map = dunedig::prepareMapProgress();
        ASSERT_EQ(map.pawnPosition, order);
        for (const auto& site : map.sites) EXPECT_EQ(site.getFound(), site.getOrder() < order);

        if (order > 0) {
            // Replaying the first site: known as completed, and completing it again changes nothing.
            game().openSite(map.sites[0].getKey(), map.sites, map.pawnPosition);
            EXPECT_TRUE(game().getOggettoFounded());
            EXPECT_EQ(game().completeFind(), FindRecord::AlreadyRecorded);
            EXPECT_EQ(flushedPawn(), order);
        }

        openSiteOfOrder(order);
        EXPECT_FALSE(game().getOggettoFounded());
        EXPECT_EQ(game().getNextPosPedina(), order + 1);
        EXPECT_EQ(game().completeFind(), FindRecord::Recorded);
        EXPECT_EQ(flushedPawn(), order + 1);
    }
    auto map = dunedig::prepareMapProgress();
    EXPECT_EQ(map.pawnPosition, 14);
    EXPECT_EQ(savedProgress(), packProgress(14));
    EXPECT_TRUE(analyticsLabels().empty());
}

}  // namespace
