// The players in process, on the null renderer and the virtual clock: a page the built-in
// player cannot get through ends its run naming the page and the hold-up (a map without a
// single trench too: that is no finished expedition), and the monkey never confirms the main
// menu's quit box however often it opens it.
#include <gtest/gtest.h>

#include "app/players/AutoPlayer.h"
#include "app/players/MonkeyPlayer.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "engine/core/FileUtils.h"
#include "tests/pages/clean/CleanFixture.h"
#include "tests/pages/map/MapFixture.h"
#include "tests/pages/menu/MenuFixture.h"
#include "tests/support/PackCopy.h"

namespace {

class AutoPlayerTest : public cleantest::CleanFixture {};

TEST_F(AutoPlayerTest, APageThatNeverLeadsOnEndsTheRunNamingItAndTheHoldUp)
{
    // Site 2 has no pieces: the brush can never finish.
    useLayout(cleantest::layoutXml({{1, {{300.f, 1000.f}}}}));
    ASSERT_NE(openClean(2), nullptr);
    dunedig::AutoPlayer player({windowSize, std::nullopt, "", 5.0});
    for (int frame = 0; frame < 60 * 10 && !player.done(); ++frame) {
        game().frames(1);
        player.afterFrame(game().time());
    }
    ASSERT_TRUE(player.done());
    EXPECT_EQ(player.exitStatus(), 1);
    EXPECT_EQ(player.failure(),
              "CleanPageLayer did not lead on within 5.0 s of game time: waiting for tool 1 to finish");
    EXPECT_TRUE(game().director().isEndRequested());
    EXPECT_NE(player.summary().find("held up: CleanPageLayer"), std::string::npos) << player.summary();
}

class AutoPlayerMapTest : public maptest::MapTest {};

TEST_F(AutoPlayerMapTest, AMapThatShowsNoTrenchIsNoFinishedExpedition)
{
    // Without the pawn's picture the map draws no trench at all.
    testsupport::PackCopy pack;
    pack.remove("images/map_pedina.png");
    engine::FileUtils::getInstance().setAssetRoot(pack.root().string());
    ASSERT_NE(openMap(), nullptr);
    dunedig::AutoPlayer player({{1024.f, 768.f}, std::nullopt, "", 5.0});
    for (int frame = 0; frame < 60 * 10 && !player.done(); ++frame) {
        harness->frames(1);
        player.afterFrame(harness->time());
    }
    engine::FileUtils::getInstance().setAssetRoot(DUNEDIG_ASSETS_DIR);
    ASSERT_TRUE(player.done());
    EXPECT_EQ(player.exitStatus(), 1);
    EXPECT_EQ(player.failure(), "MapPageLayer did not lead on within 5.0 s of game time: waiting for an open site on the map");
}

class MonkeyTest : public MenuFixture {};

TEST_F(MonkeyTest, TheQuitBoxOpensOftenAndIsNeverConfirmed)
{
    ASSERT_NE(openMenu(), nullptr);
    // Seed 7 lands on the box's "yes" within a thousand events when nothing steers it off.
    dunedig::MonkeyPlayer monkey(windowSize, 1500, 7);
    int framesWithTheBox = 0;
    for (int frame = 0; frame < 60 * 3600 && !monkey.done(); ++frame) {
        game().frames(1);
        monkey.afterFrame(game().time());
        ASSERT_TRUE(monkey.done() || !game().director().isEndRequested()) << "the quit box was confirmed";
        if (menu() && menu()->getExitBox()) ++framesWithTheBox;
    }
    ASSERT_TRUE(monkey.done());
    EXPECT_EQ(monkey.eventsSent(), 1500);
    EXPECT_GT(framesWithTheBox, 60 * 10) << "the box showed for a while";
    EXPECT_GT(monkey.pagesVisited().count("MapPageLayer"), 0u);
}

}  // namespace
