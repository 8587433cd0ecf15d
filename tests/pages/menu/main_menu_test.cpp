// The main menu on headless GL and the virtual clock, touched where its pictures are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <set>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "framework/services/TraceLayout.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_KidsControlButton2.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "tests/pages/menu/MenuFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace engine;
using dunedig::GameSelectorPageLayer;

constexpr double kFrame = 1.0 / 60.0;

TEST_F(MenuFixture, ObeliskSplitsOpenOnceAndLeadsToTheMap)
{
    GameSelectorPageLayer* page = openMenu();
    ASSERT_NE(page, nullptr);
    tapNode(page->getObelisk());
    EXPECT_EQ(playCount("Obelisco.mp3"), 1);
    EXPECT_FALSE(page->getObelisk()->getEnabled());

    // A second touch in the 0.6 s before the page changes does nothing.
    game().step(0.2);
    tapNode(page->getObelisk());
    EXPECT_EQ(playCount("Obelisco.mp3"), 1);
    EXPECT_EQ(playCount("transition.mp3"), 0);
    // Nor does the back key: no quit box over the closing curtains.
    game().key(KeyCode::KEY_BACK);
    game().frames(1);
    EXPECT_EQ(page->getExitBox(), nullptr);

    game().step(0.4);
    EXPECT_EQ(page->getPieceLight(2)->getOpacity(), 255);
    EXPECT_EQ(page->getPieceLight(3)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(page->getObeliskPiece(2)->getRotation(), 30.f);
    EXPECT_FLOAT_EQ(page->getObeliskPiece(3)->getRotation(), -20.f);
    EXPECT_FLOAT_EQ(page->getPieceLight(3)->getRotation(), -20.f);
    EXPECT_EQ(playCount("transition.mp3"), 1);

    game().step(1.1);
    ASSERT_NE(runningPage(), nullptr);
    EXPECT_EQ(runningPage()->getPageClassName(), "MapPageLayer");

    // Back from the map a new visit: the obelisk works again.
    game().step(1.1);
    game().key(KeyCode::KEY_BACK);
    game().step(2.2);
    GameSelectorPageLayer* again = menu();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->getObelisk()->getEnabled());
    tapNode(again->getObelisk());
    EXPECT_EQ(playCount("Obelisco.mp3"), 2);
}

TEST_F(MenuFixture, CamelChewsInLoopsAndIsSurprisedOnlyWhileChewing)
{
    GameSelectorPageLayer* page = openMenu();
    ASSERT_NE(page, nullptr);
    Animation* surprise = AnimationCache::getInstance().getAnimation(GameSelectorPageLayer::kSurpriseAnimation);
    Animation* chew = AnimationCache::getInstance().getAnimation(GameSelectorPageLayer::kChewAnimation);
    ASSERT_NE(surprise, nullptr);
    ASSERT_NE(chew, nullptr);
    const double chewLoop = chew->getFrames().size() * GameSelectorPageLayer::kChewFrameSeconds;
    const double surpriseLoop = surprise->getFrames().size() * GameSelectorPageLayer::kSurpriseFrameSeconds;

    EXPECT_EQ(playCount("Masticazione3.mp3"), 1);
    EXPECT_FALSE(page->getCamelBusy());
    game().step(chewLoop + 0.05);
    EXPECT_EQ(playCount("Masticazione3.mp3"), 2) << "one chewing sound per loop";

    tapNode(page->getCamel());
    EXPECT_EQ(playCount("Cammello.mp3"), 1);
    EXPECT_TRUE(page->getCamelBusy());
    EXPECT_EQ(page->getCamel()->getSpriteFrame(), surprise->getFrames().front().frame.get());

    // Touches during the surprise are ignored.
    game().step(surpriseLoop / 2);
    tapNode(page->getCamel());
    EXPECT_EQ(playCount("Cammello.mp3"), 1);

    game().step(surpriseLoop / 2);
    EXPECT_FALSE(page->getCamelBusy());
    EXPECT_EQ(playCount("Masticazione3.mp3"), 3);

    // One during chewing restarts the surprise at once.
    game().step(0.3);
    tapNode(page->getCamel());
    EXPECT_EQ(playCount("Cammello.mp3"), 2);
    EXPECT_EQ(page->getCamel()->getSpriteFrame(), surprise->getFrames().front().frame.get());
}

TEST_F(MenuFixture, ArchaeologistBlinksEveryThreeToSevenSecondsWithADoubleBlinkEveryFourth)
{
    GameSelectorPageLayer* page = openMenu();
    ASSERT_NE(page, nullptr);
    Sprite* closed = page->getArchaeologistEyesClosed();
    Sprite* open = page->getArchaeologist();
    ASSERT_FALSE(closed->isVisible());

    struct Close {
        double start;
        double length;
    };
    std::vector<Close> closes;
    double closedSince = -1.0;
    // A minute of frames: drawing them would show nothing this test looks at.
    game().director().setRenderer(nullptr);
    for (int i = 0; i < 60 * 60; ++i) {
        game().frames(1);
        ASSERT_NE(closed->isVisible(), open->isVisible()) << "at " << game().time();
        if (closed->isVisible() && closedSince < 0) closedSince = game().time();
        if (!closed->isVisible() && closedSince >= 0) {
            closes.push_back({closedSince, game().time() - closedSince});
            closedSince = -1.0;
        }
    }
    game().director().setRenderer(device_.renderer.get());
    // Closes less than half a second apart form one blink.
    std::vector<std::vector<Close>> blinks;
    for (const Close& c : closes) {
        if (blinks.empty() || c.start - blinks.back().back().start > 0.5) blinks.emplace_back();
        blinks.back().push_back(c);
    }
    ASSERT_GE(blinks.size(), 8u);
    std::set<long> delays;
    for (size_t i = 0; i < blinks.size(); ++i) {
        const bool twice = i % 4 == 2;  // the third blink, then every fourth
        ASSERT_EQ(blinks[i].size(), twice ? 2u : 1u) << "blink " << i + 1;
        for (const Close& c : blinks[i]) {
            EXPECT_GE(c.length, 0.08 - 1e-6);
            EXPECT_LE(c.length, 0.08 + kFrame + 1e-6);
        }
        if (twice) {
            EXPECT_NEAR(blinks[i][1].start - blinks[i][0].start, 0.16, 2 * kFrame + 1e-6);
        }
        const double since = i == 0 ? blinks[0][0].start : blinks[i][0].start - blinks[i - 1][0].start;
        EXPECT_GE(since, 3.0 - kFrame) << "blink " << i + 1;
        EXPECT_LE(since, 7.0 + 2 * kFrame) << "blink " << i + 1;
        EXPECT_NEAR(since, std::round(since), 2 * kFrame) << "whole seconds apart";
        delays.insert(std::lround(since));
    }
    EXPECT_GE(delays.size(), 2u) << "the waits are drawn, not fixed";
}

TEST_F(MenuFixture, BackKeyOpensOneQuitBoxWhichAnswersNoToTheBackKey)
{
    GameSelectorPageLayer* page = openMenu();
    ASSERT_NE(page, nullptr);
    auto boxes = [&] {
        int count = 0;
        for (Node* child : page->getChildren()) count += dynamic_cast<dunedig::VORLA_MessageBox*>(child) != nullptr;
        return count;
    };
    game().key(KeyCode::KEY_BACK);
    game().frames(1);
    ASSERT_NE(page->getExitBox(), nullptr);
    EXPECT_EQ(page->getExitBox()->getLocalZOrder(), GameSelectorPageLayer::kExitBoxZOrder);
    EXPECT_TRUE(page->getExitBox()->getManageKeyBack());
    game().key(KeyCode::KEY_BACK);  // while it slides in
    game().step(1.2);
    game().key(KeyCode::KEY_BACK);  // "no"
    EXPECT_EQ(boxes(), 1);
    game().step(0.5);
    EXPECT_EQ(boxes(), 0);
    EXPECT_FALSE(game().director().isEndRequested());

    // The page has its back key again: a fresh box.
    game().key(KeyCode::KEY_BACK);
    game().frames(1);
    EXPECT_EQ(boxes(), 1);
}

TEST_F(MenuFixture, ConfirmingTheQuitBoxEndsTheProgram)
{
    GameSelectorPageLayer* page = openMenu();
    ASSERT_NE(page, nullptr);
    game().key(KeyCode::KEY_BACK);
    game().step(1.2);
    ASSERT_NE(page->getExitBox(), nullptr);
    tapNode(page->getExitBox()->getNoButton());
    game().step(0.5);
    EXPECT_FALSE(game().director().isEndRequested());

    game().key(KeyCode::KEY_BACK);
    game().step(1.2);
    ASSERT_NE(page->getExitBox(), nullptr);
    tapNode(page->getExitBox()->getYesButton());
    EXPECT_TRUE(game().director().isEndRequested());
}

TEST_F(MenuFixture, DescriptionAimsAtTheObeliskAndAtTheQuitBoxWhileItShows)
{
    GameSelectorPageLayer* page = openMenu();
    ASSERT_NE(page, nullptr);
    auto middleOf = [&](const char* key, const char* inner = nullptr) {
        nlohmann::json box = page->describe()["layout"][key];
        auto rect = dunedig::rectFromTrace(inner ? box[inner] : box);
        EXPECT_TRUE(rect) << key << ": " << box;
        return rect ? Point2(rect->getMidX(), rect->getMidY()) : Point2();
    };
    EXPECT_TRUE(page->describe()["layout"]["quitBox"].is_null());
    game().key(KeyCode::KEY_BACK);
    game().step(1.2);
    game().tap(middleOf("quitBox", "no"));
    game().step(0.5);
    EXPECT_EQ(page->getExitBox(), nullptr);
    EXPECT_TRUE(page->describe()["layout"]["quitBox"].is_null());

    game().tap(middleOf("obelisk"));
    EXPECT_EQ(playCount("Obelisco.mp3"), 1);
}

TEST_F(MenuFixture, ProgramEndsWithStatusZeroWhenTheQuitIsConfirmed)
{
    // Where the quit box's "yes" is drawn, from the page itself.
    GameSelectorPageLayer* page = openMenu();
    ASSERT_NE(page, nullptr);
    game().key(KeyCode::KEY_BACK);
    game().step(1.2);
    ASSERT_NE(page->getExitBox(), nullptr);
    const Point2 yes = centreOf(page->getExitBox()->getYesButton());

    testsupport::TempDir dir;
    const auto script = dir.path() / "quit.txt";
    const auto trace = dir.path() / "trace.jsonl";
    char lines[160];
    std::snprintf(lines, sizeof lines, "12.00 key back\n14.00 down 0 %.0f %.0f\n14.05 up 0\n", yes.x, yes.y);
    std::ofstream(script) << lines;
    auto result = testsupport::runProgram({"--headless", "--size", "1024x768", "--run-for", "60", "--script",
                                           script.string(), "--trace", trace.string(), "--data",
                                           (dir.path() / "data").string()});
    EXPECT_EQ(result.exitStatus, 0) << result.stderrText;
    double last = 0.0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded()) last = std::max(last, event.value("t", 0.0));
    }
    EXPECT_LT(last, 15.0) << "the program ran on after the quit";
}

class MenuLayoutTest : public MenuFixture, public ::testing::WithParamInterface<Size2> {
protected:
    MenuLayoutTest() { windowSize = GetParam(); }
};

TEST_P(MenuLayoutTest, PicturesFollowTheScreenShapeAndFillIt)
{
    GameSelectorPageLayer* page = openMenu();
    ASSERT_NE(page, nullptr);
    const Size2 screen = GetParam();
    // The pictures drawn for 4:3 are 2048 wide, those for 18:9 3072, all 1536 high.
    const float expectedWidth = screen.width / screen.height < 1.43f ? 2048.f : 3072.f;
    EXPECT_FLOAT_EQ(page->getBackground()->getContentSize().width, expectedWidth);
    EXPECT_FLOAT_EQ(page->getStageWings()->getContentSize().width, expectedWidth);
    const Rect2 back = page->getBackground()->getBoundingBox();
    EXPECT_NEAR(back.size.width, screen.width, 0.01f);
    EXPECT_NEAR(back.size.height, screen.height, 0.01f);
    const Rect2 wings = page->getStageWings()->getBoundingBox();
    EXPECT_NEAR(wings.origin.x, 0.f, 0.01f);
    EXPECT_NEAR(wings.size.width, screen.width, 0.01f);

    // A fifth of the camel stands beyond the right edge.
    const Rect2 camel = page->getCamel()->getBoundingBox();
    EXPECT_NEAR(camel.origin.x + camel.size.width - screen.width, 0.2f * camel.size.width, 0.01f);
    // The parents' button sits in the top-left corner, the logo at the top.
    const Rect2 parents = page->getParentsButton()->getBoundingBox();
    EXPECT_NEAR(parents.origin.x, 0.f, 0.01f);
    EXPECT_NEAR(parents.origin.y + parents.size.height, screen.height, 0.01f);
    const Rect2 logo = page->getLogo()->getBoundingBox();
    EXPECT_NEAR(logo.origin.y + logo.size.height, 0.97f * screen.height, 0.01f);
    EXPECT_NEAR(logo.size.height, 0.23f * screen.height, 0.01f);
    // The archaeologist stands left of the obelisk.
    EXPECT_LT(page->getArchaeologist()->getPositionX(), page->getObelisk()->getPositionX());
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest,
                         ::testing::Values(Size2{1024.f, 768.f}, Size2{2048.f, 976.f}));

}  // namespace
