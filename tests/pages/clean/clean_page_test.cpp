// The cleaning page as a whole, headless with real touches and keys: the layout it
// reports, the stains drawn only on the pieces, the win and the prize button, the ways
// out (pause panel, prize), the fallbacks for a site without layout or without scale,
// and that leaving it frees every layer and touch object it made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/KeyCode.h"
#include "engine/render/Image.h"
#include "framework/services/TraceLayout.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "tests/pages/clean/CleanFixture.h"
#include "tests/support/LiveCounts.h"

namespace {

using namespace engine;
using dunedig::CleanPageLayer;
using dunedig::kCleanBrush;
using dunedig::kCleanCompressor;
using dunedig::kCleanScalpel;

class CleanPageTest : public cleantest::CleanFixture {
protected:
    /// Brush and scalpel done on every piece; the compressor in hand.
    void upToTheCompressor()
    {
        clearLayerAndWait(pieceCentres());
        clearLayerAndWait(pieceCentres());
        ASSERT_EQ(clean()->getCurrentToolTag(), kCleanCompressor);
    }

    static Rect2 rectOf(const nlohmann::json& r) { return Rect2(r[0], r[1], r[2], r[3]); }

    static Point2 middleOf(const Rect2& r) { return {r.getMidX(), r.getMidY()}; }

    static bool near(const Rect2& a, const Rect2& b)
    {
        return a.origin.fuzzyEquals(b.origin, 0.01f) &&
               Point2(a.size.width, a.size.height).fuzzyEquals({b.size.width, b.size.height}, 0.01f);
    }
};

TEST_F(CleanPageTest, ThePageLineCarriesTheSiteThePiecesTheToolsAndWhereThePrizeWillBe)
{
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    const std::vector<nlohmann::json> lines = traced("page");
    ASSERT_FALSE(lines.empty());
    const nlohmann::json& layout = lines.back()["layout"];
    EXPECT_EQ(layout["site"], 1);
    ASSERT_EQ(layout["pieces"].size(), 6u) << "the pack lays out six pieces for the first site";
    for (size_t i = 0; i < page->getPieces().size(); ++i) {
        EXPECT_EQ(page->getPezzo(middleOf(rectOf(layout["pieces"][i]))), page->getPieces()[i]) << "piece " << i;
    }
    ASSERT_EQ(layout["tools"].size(), 3u);
    const Rect2 brush = rectOf(layout["tools"][0]);
    EXPECT_TRUE(near(brush, dunedig::windowRect(*page->getIcon(kCleanBrush))));
    for (int i = 1; i < 3; ++i) {
        const Rect2 tool = rectOf(layout["tools"][i]);
        EXPECT_FLOAT_EQ(tool.getMidY(), brush.getMidY()) << "icons rest in one row: tool " << i + 1;
        EXPECT_GT(tool.getMidX(), rectOf(layout["tools"][i - 1]).getMidX());
    }
    EXPECT_EQ(layout["tool"], kCleanBrush);
    EXPECT_EQ(layout["stained"], nlohmann::json(std::vector<bool>(6, true)));
    // The brush's stain rubbed off the first piece alone.
    const Point2 first = middleOf(rectOf(layout["pieces"][0]));
    game().touchDown(0, first);
    while (page->getStain(0, kCleanBrush)->getOpacity() > 0) {
        game().step(kStrokeGap);
        strokeAt(0, first);
    }
    std::vector<bool> stained(6, true);
    stained[0] = false;
    EXPECT_EQ(page->describe()["layout"]["stained"], nlohmann::json(stained));
    game().touchUp(0);
    const Rect2 prize = rectOf(layout["prize"]);
    EXPECT_FLOAT_EQ(prize.getMidX(), 512.f);
    EXPECT_FLOAT_EQ(prize.getMidY(), 384.f);
    EXPECT_FLOAT_EQ(prize.size.height, 0.8f * 768.f);
    EXPECT_EQ(page->getPrizeButton()->getScale(), 0.f) << "hidden until the win";
}

// Reads frames back: on headless GL.
class CleanPagePixels : public CleanPageTest {
protected:
    CleanPagePixels() { pixels = true; }
};

TEST_F(CleanPagePixels, TheStainsShowOnlyOnTheOpaquePixelsOfAPiece)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    // The first piece is the dome of the first find: the corners of its box are bare table.
    const Rect2 box = dunedig::windowRect(*page->getPieces()[0]);
    const Point2 corner{box.getMinX() + 3.f, box.getMaxY() - 3.f};
    const Point2 middle = middleOf(box);
    // Window pixels count from the bottom, image rows from the top.
    auto pixelAt = [](const Image& image, Point2 p) { return image.pixel(int(p.x), image.height() - 1 - int(p.y)); };
    game().frames(1);
    const Image stained = frame();
    page->getMasks()[0]->setVisible(false);
    game().frames(1);
    const Image bare = frame();
    ASSERT_EQ(pixelAt(bare, corner).a, 255);
    EXPECT_EQ(pixelAt(stained, corner), pixelAt(bare, corner)) << "no stain beside the piece";
    EXPECT_NE(pixelAt(stained, middle), pixelAt(bare, middle)) << "the stain on it";
}

TEST_F(CleanPageTest, TheLastCompressorStainSoundsTheEndOfTheToolTheGlitterAndTheFanfareTogether)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    upToTheCompressor();
    const std::vector<Point2> pieces = pieceCentres();
    const nlohmann::json promised = traced("page").back()["layout"]["prize"];
    auto layout = [&] { return page->describe()["layout"]; };
    EXPECT_EQ(layout()["tool"], kCleanCompressor);
    EXPECT_EQ(layout()["stained"], nlohmann::json::array({true, true}));

    game().touchDown(0, pieces[0]);
    int strokes = 1;
    while (page->getPiecesRemaining() > 0 && strokes < 20) {
        game().step(kStrokeGap);
        game().audio().clearLog();
        strokeAt(0, pieces[strokes % 2]);
        ++strokes;
    }
    ASSERT_EQ(page->getPiecesRemaining(), 0);
    EXPECT_EQ(strokes, 12);
    EXPECT_EQ(layout()["stained"], nlohmann::json::array({false, false}));
    const std::vector<std::string> sounds = played();
    ASSERT_EQ(sounds.size(), 5u) << "all in the frame of the last stroke";
    EXPECT_EQ(sounds[0].rfind("compressore", 0), 0u) << "the stroke's own sound";
    EXPECT_EQ(sounds[1], "StrumentoEnd.mp3");
    EXPECT_EQ(sounds[2].rfind("Glitter", 0), 0u);
    EXPECT_EQ(sounds[3], "wow.mp3");
    EXPECT_EQ(sounds[4], "trombe.mp3");
    EXPECT_TRUE(page->getPieces()[0]->getLocked());
    EXPECT_TRUE(page->getPieces()[1]->getLocked());

    dunedig::VORLA_Button* prize = page->getPrizeButton();
    game().touchUp(0);
    game().step(CleanPageLayer::kPrizeDelaySeconds - 0.05);
    EXPECT_EQ(prize->getScale(), 0.f);
    EXPECT_EQ(playCount("boing.mp3"), 0);
    game().step(0.1);
    EXPECT_EQ(playCount("boing.mp3"), 1);
    EXPECT_GT(prize->getScale(), 0.f);
    EXPECT_EQ(layout()["prizeShown"], false) << "still growing";
    game().step(1.0);
    EXPECT_FLOAT_EQ(prize->getScale(), page->getWinScale());
    EXPECT_EQ(layout()["prizeShown"], true);
    EXPECT_TRUE(near(dunedig::windowRect(*prize), rectOf(promised))) << "where the page line said";
    EXPECT_EQ(page->getBackButton()->getOpacity(), 0) << "the arrows are gone";
    game().tap(centreOf(page->getBackButton()));
    game().tap(centreOf(page->getBackButton()));
    game().step(1.2);
    EXPECT_EQ(runningPage(), page);

    game().audio().clearLog();
    game().tap(centreOf(prize));
    for (const std::string& file : played()) {
        EXPECT_EQ(file.rfind("compressore", 0), std::string::npos) << "after the win touches clean nothing";
    }
    game().step(2.2);
    ASSERT_NE(runningPage(), nullptr);
    EXPECT_EQ(runningPage()->getPageClassName(), "BonesPageLayer") << "the prize leads to the puzzle page";
}

TEST_F(CleanPageTest, TheArrowsLeaveAfterTwoTapsAndTheForwardOneOnlyForASiteFoundBefore)
{
    struct Case {
        const char* name;
        bool foundBefore;
        bool forward;
        const char* pageAfter;
    };
    const std::vector<Case> cases{
        {"back", false, false, "MapPageLayer"},
        {"forward, site found before", true, true, "BonesPageLayer"},
        {"forward, site never found", false, true, "CleanPageLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CleanPageLayer* page = openClean(1, c.foundBefore);
        ASSERT_NE(page, nullptr);
        dunedig::VORLA_ButtonDoubleConfirm* arrow = c.forward ? page->getForwardButton() : page->getBackButton();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->isVisible(), !c.forward || c.foundBefore);
        const Point2 at = centreOf(arrow);
        game().audio().clearLog();
        game().tap(at);
        game().step(1.0);
        EXPECT_EQ(runningPage(), page) << "one tap only arms it";
        game().tap(at);
        game().step(2.2);
        ASSERT_NE(runningPage(), nullptr);
        EXPECT_EQ(runningPage()->getPageClassName(), c.pageAfter);
        if (c.forward && !c.foundBefore) {
            EXPECT_TRUE(played().empty()) << "the hidden arrow hears nothing";
        }
    }
}

TEST_F(CleanPageTest, AnyKeyOpensThePausePanelWhoseBackButtonReturnsToTheMap)
{
    for (KeyCode key : {KeyCode::KEY_BACK, KeyCode::KEY_MENU, KeyCode::KEY_SPACE}) {
        SCOPED_TRACE(static_cast<int>(key));
        TearDown();
        SetUp();
        ASSERT_NE(openClean(1), nullptr);
        game().key(key);
        game().frames(1);
        EXPECT_NE(pausePanel(), nullptr);
    }
    game().step(1.2);  // the panel has slid in
    game().tap(centreOf(pausePanel()->getBackButton()));
    game().step(2.2);
    ASSERT_NE(runningPage(), nullptr);
    EXPECT_EQ(runningPage()->getPageClassName(), "MapPageLayer");
}

TEST_F(CleanPageTest, ASiteWithoutLayoutOrWithoutScaleLeavesNothingToCleanAndThePageCanStillBeLeft)
{
    struct Case {
        const char* name;
        int key;
        size_t pieces;
    };
    // Site 1 lists two places but no scale; site 2 is not in the file at all.
    const std::vector<Case> cases{{"no scale", 1, 2}, {"no entry", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        useLayout(cleantest::layoutXml({{1, {{300.f, 1000.f}, {1300.f, 1000.f}}, ""}}));
        CleanPageLayer* page = openClean(c.key);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPieces().size(), c.pieces);
        EXPECT_EQ(page->getPieceScale(), 0.f);
        EXPECT_EQ(page->getCurrentToolTag(), kCleanBrush) << "the brush is selected all the same";
        game().audio().clearLog();
        // Where the pieces would lie, and the table's middle.
        for (Point2 at : {Point2{150.f + 10.f, 500.f - 10.f}, Point2{512.f, 384.f}}) {
            game().touchDown(0, at);
            for (int i = 0; i < 30; ++i) {
                strokeAt(0, at);
                game().frames(1);
            }
            game().touchUp(0);
            game().frames(1);
        }
        EXPECT_TRUE(played().empty());
        for (size_t i = 0; i < page->getPieces().size(); ++i) EXPECT_EQ(page->getStain(i, kCleanBrush)->getOpacity(), 255);

        game().key(KeyCode::KEY_BACK);
        game().step(1.2);
        ASSERT_NE(pausePanel(), nullptr);
        game().tap(centreOf(pausePanel()->getBackButton()));
        game().step(2.2);
        ASSERT_NE(runningPage(), nullptr);
        EXPECT_EQ(runningPage()->getPageClassName(), "MapPageLayer");
    }
}

TEST_F(CleanPageTest, LeavingThePageFreesItsLayersAndTouchObjects)
{
    // What the map alone keeps alive.
    game().run(dunedig::SceneCatalogue::getScene(dunedig::SCENE_MAP, false));
    game().step(0.5);
    const int layersWithMap = testsupport::liveLayers();
    const int objectsWithMap = testsupport::liveTouchObjects();

    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    clearLayerAndWait(pieceCentres());
    game().touchDown(0, pieceCentres()[0]);  // a stroke and its particles still under way
    strokeAt(0, pieceCentres()[1]);
    game().key(KeyCode::KEY_BACK);
    game().step(1.2);
    game().touchUp(0);
    game().tap(centreOf(pausePanel()->getBackButton()));
    game().step(2.2);
    ASSERT_EQ(runningPage()->getPageClassName(), "MapPageLayer");
    game().step(0.5);

    EXPECT_EQ(testsupport::liveLayers(), layersWithMap);
    EXPECT_EQ(testsupport::liveTouchObjects(), objectsWithMap);
}

}  // namespace
