// Strokes on the cleaning page, with real touches on the virtual clock: how a stain
// fades away, what a stroke during a fade still does, the tool sounds and their
// pauses, and the compressor's puffs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/pages/clean/CleanFixture.h"

namespace {

using namespace engine;
using dunedig::CleanPageLayer;
using dunedig::kCleanBrush;
using dunedig::kCleanCompressor;
using dunedig::kCleanScalpel;

class CleanStrokeTest : public cleantest::CleanFixture {};

TEST_F(CleanStrokeTest, SixStrokesRemoveAStainAndStrokesDuringItsFadeCountForNothing)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getPieces().size(), 2u);
    const Point2 piece = pieceCentres()[0];
    Sprite* stain = page->getStain(0, kCleanBrush);
    ASSERT_NE(stain, nullptr);
    EXPECT_EQ(stain->getOpacity(), 255);

    const std::vector<int> expected{205, 155, 105, 55, 5, 0};
    game().touchDown(0, piece);
    for (size_t stroke = 0; stroke < expected.size(); ++stroke) {
        if (stroke > 0) strokeAt(0, piece);
        game().step(0.1);
        strokeAt(0, piece);  // inside the fade the last stroke started
        game().step(0.1);
        strokeAt(0, piece);
        game().step(kStrokeGap - 0.2);
        EXPECT_EQ(stain->getOpacity(), expected[stroke]) << "after effective stroke " << stroke + 1;
    }
    EXPECT_EQ(page->getStainsRemaining(kCleanBrush), 1);
    EXPECT_EQ(playCount("Clean_macchia.mp3"), 1) << "a stain gone while another of its tool remains";
    EXPECT_EQ(page->getStain(0, kCleanScalpel)->getOpacity(), 255) << "the layers below are untouched";
    EXPECT_EQ(page->getStain(1, kCleanBrush)->getOpacity(), 255) << "and so is the other piece";

    strokeAt(0, piece);  // the brush over a piece whose brush layer is gone
    game().step(0.6);
    EXPECT_EQ(page->getStain(0, kCleanScalpel)->getOpacity(), 255);
    EXPECT_EQ(page->getStainsRemaining(kCleanBrush), 1);
}

// Strokes at 0 s and 0.35 s start fades (0 to 0.3 s, 0.35 to 0.65 s); a third stroke lands
// inside the second fade, after the tool's sound pause has run out: it sounds, and the
// compressor puffs on every stroke over a stain that is still there, but it fades nothing.
TEST_F(CleanStrokeTest, AStrokeDuringAFadeStillSoundsWhenDueAndTheCompressorStillPuffs)
{
    struct Case {
        int tool;
        const char* sound;  // a prefix: the compressor's are numbered
        double inFadeStroke;
        int sounds;              // at 0, at 0.35 when the pause is shorter, and the stroke in the fade
        std::vector<int> added;  // particle systems each stroke adds
    };
    const std::vector<Case> cases{
        {kCleanBrush, "pennello.mp3", 0.45, 2, {1, 1, 0}},  // the brush's dust on its effective strokes
        {kCleanScalpel, "bisturi.mp3", 0.55, 2, {1, 1, 0}},  // the scalpel's chips
        {kCleanCompressor, "compressore", 0.60, 3, {1, 1, 1}},  // a puff on every stroke
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        TearDown();
        SetUp();
        useTwoPieces();
        CleanPageLayer* page = openClean(1);
        ASSERT_NE(page, nullptr);
        // Chosen straight away, as if its turn had come: the layers are independent.
        page->strumentoSelected(page->getIcon(c.tool));
        ASSERT_EQ(page->getCurrentToolTag(), c.tool);
        game().audio().clearLog();

        auto soundsSoFar = [&] {
            int count = 0;
            for (const auto& call : game().audio().log()) {
                if (call.op == "play" && call.path.find(c.sound) != std::string::npos) ++count;
            }
            return count;
        };
        const Point2 piece = pieceCentres()[0];
        std::vector<int> added;
        int before = particleSystems();
        game().touchDown(0, piece);
        added.push_back(particleSystems() - before);
        game().step(kStrokeGap);
        before = particleSystems();
        strokeAt(0, piece);
        added.push_back(particleSystems() - before);
        game().step(c.inFadeStroke - kStrokeGap);
        before = particleSystems();
        strokeAt(0, piece);
        added.push_back(particleSystems() - before);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(soundsSoFar(), c.sounds);

        game().step(0.4);
        EXPECT_EQ(page->getStain(0, c.tool)->getOpacity(), 155) << "two effective strokes, not three";
    }
}

TEST_F(CleanStrokeTest, TheCompressorPlaysItsNumberedSoundsDrawnFromTheSetUpRandomStream)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    page->strumentoSelected(page->getIcon(kCleanCompressor));
    const Point2 piece = pieceCentres()[0];
    std::vector<std::string> expected;
    engine::Random::srand(7);
    for (int i = 0; i < 4; ++i) expected.push_back("compressore" + std::to_string(engine::Random::rand() % 7) + ".mp3");
    engine::Random::srand(7);
    game().audio().clearLog();

    game().touchDown(0, piece);
    for (int i = 0; i < 3; ++i) {
        game().step(0.25);  // past the compressor's 0.2 s pause
        strokeAt(0, piece);
    }
    EXPECT_EQ(played(), expected);
}

TEST_F(CleanStrokeTest, TheScalpelOverAPieceWhoseScalpelLayerIsGoneDoesNothingNotEvenASound)
{
    useTwoPieces();
    CleanPageLayer* page = openClean(1);
    ASSERT_NE(page, nullptr);
    const std::vector<Point2> pieces = pieceCentres();
    clearLayerAndWait(pieces);
    ASSERT_EQ(page->getCurrentToolTag(), kCleanScalpel);

    game().touchDown(0, pieces[0]);
    for (int stroke = 1; stroke < 6; ++stroke) {
        game().step(kStrokeGap);
        strokeAt(0, pieces[0]);
    }
    ASSERT_EQ(page->getStain(0, kCleanScalpel)->getOpacity(), 0);
    game().step(0.6);  // every pause over
    game().audio().clearLog();
    const int particles = particleSystems();

    strokeAt(0, pieces[0]);
    game().frames(1);
    EXPECT_EQ(playCount("bisturi.mp3"), 0);
    EXPECT_EQ(particleSystems(), particles);
    EXPECT_EQ(page->getStain(0, kCleanCompressor)->getOpacity(), 255) << "the scalpel never reaches the layer below";

    strokeAt(0, pieces[1]);
    EXPECT_EQ(playCount("bisturi.mp3"), 1) << "the other piece still has its scalpel layer";
}

}  // namespace
