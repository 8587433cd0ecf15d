// Pure logic: the trench layout files (two top-level elements, points scaled from the
// design space to the screen), the scenery of each site key and the shuffled slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "pages/dig/DigScenery.h"
#include "pages/dig/TrenchLayout.h"
#include "pages/dig/TrenchSlots.h"

namespace {

using dunedig::parseTrenchPoints;

// Builds a layout text whose point i sits at x = 100 * (i + 1), y = 10 * i, so twelve points run
// from (100, 0) to (1200, 110) and a dropped or swapped point shows at its index. The size element
// is pasted in front of the points as a second root; an empty string leaves it out.
std::string layout(const std::string& size, int points)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + size + "<cunette>\n";
    for (int i = 0; i < points; ++i) {
        text += "<cunetta><xValue>" + std::to_string(100 * (i + 1)) + "</xValue><yValue>" + std::to_string(10 * i) +
                "</yValue></cunetta>\n";
    }
    return text + "</cunette>\n";
}

const std::string kDesign1024 = "<sfondo><width>1024</width><height>768</height></sfondo>\n";

TEST(TrenchLayout, ReadsBothTopLevelElementsAndEveryPointInFileOrder)
{
    const auto points = parseTrenchPoints(layout(kDesign1024, 12), {1024.f, 768.f});
    ASSERT_EQ(points.size(), 12u) << "all twelve are read; the page uses the first nine";
    // The screen equals the design size here, so the scale is 1 and the values come back
    // unchanged. From the eleventh point on, x exceeds the width of 1024, so this also shows that
    // points are not clamped to the screen.
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].getPosition().x, 100.f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(points[i].getPosition().y, 10.f * static_cast<float>(i));
    }
}

TEST(TrenchLayout, TheDesignMiddleLandsMidScreenAtAnySize)
{
    const std::string text = kDesign1024 + "<cunette><cunetta><xValue>512</xValue><yValue>384</yValue></cunetta></cunette>";
    // The second screen has another aspect ratio, which proves that each axis scales on its own:
    // 512 * 2048 / 1024 = 1024, but 384 * 976 / 768 = 488.
    for (engine::Size2 screen : {engine::Size2{1024.f, 768.f}, engine::Size2{2048.f, 976.f}, engine::Size2{1136.f, 640.f}}) {
        const auto points = parseTrenchPoints(text, screen);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_FLOAT_EQ(points[0].getPosition().x, screen.width / 2.f);
        EXPECT_FLOAT_EQ(points[0].getPosition().y, screen.height / 2.f);
    }
}

TEST(TrenchLayout, MissingPartsReadAsZeroAndABrokenFileAsNoPoints)
{
    const std::string partial = kDesign1024 + "<cunette><cunetta><xValue>256</xValue></cunetta><cunetta/></cunette>";
    const auto points = parseTrenchPoints(partial, {2048.f, 1536.f});
    // The empty element still counts as a point, so later points keep their index.
    ASSERT_EQ(points.size(), 2u);
    // 256 * 2048 / 1024 = 512.
    EXPECT_FLOAT_EQ(points[0].getPosition().x, 512.f);
    EXPECT_FLOAT_EQ(points[0].getPosition().y, 0.f);
    EXPECT_FLOAT_EQ(points[1].getPosition().x, 0.f);

    // Without a design size the points are taken as screen pixels, not sent to infinity.
    const auto unsized = parseTrenchPoints(layout("", 1), {2048.f, 976.f});
    ASSERT_EQ(unsized.size(), 1u);
    EXPECT_FLOAT_EQ(unsized[0].getPosition().x, 100.f);
    EXPECT_FLOAT_EQ(unsized[0].getPosition().y, 0.f);

    // The text breaks off inside the first element.
    EXPECT_TRUE(parseTrenchPoints("<sfondo><width>1024</width>", {1024.f, 768.f}).empty());
    EXPECT_TRUE(parseTrenchPoints("", {1024.f, 768.f}).empty());
}

TEST(DigScenery, EachKeyPicksItsSceneryLayoutAndPictures)
{
    struct Case {
        int key;
        const char* word;
        const char* layoutFile;
        const char* background;
    };
    // Keys four apart share a scenery: (key - 1) % 4 gives 0 for 1 and 13, 1 for 6 and 14, 2 for
    // 7, and 3 for 4 and 12.
    const Case cases[] = {
        {1, "piramide", "Cunette_Piramide.xml", "bg_piramide_scavo"},
        {13, "piramide", "Cunette_Piramide.xml", "bg_piramide_scavo"},
        {6, "sfinge", "Cunette_Sfinge.xml", "bg_sfinge_scavo"},
        {14, "sfinge", "Cunette_Sfinge.xml", "bg_sfinge_scavo"},
        {7, "terreno", "Cunette_Terreno.xml", "bg_terreno_scavo"},
        {12, "montagna", "Cunette_Montagna.xml", "bg_montagna_scavo"},
        {4, "montagna", "Cunette_Montagna.xml", "bg_montagna_scavo"},
    };
    for (const Case& c : cases) {
        const dunedig::DigScenery& scenery = dunedig::sceneryForKey(c.key);
        EXPECT_STREQ(scenery.word, c.word) << "key " << c.key;
        EXPECT_STREQ(scenery.layoutFile, c.layoutFile) << "key " << c.key;
        EXPECT_STREQ(scenery.background, c.background) << "key " << c.key;
        EXPECT_EQ(std::string(scenery.frontLayer), std::string(c.background) + "_quinta") << "key " << c.key;
    }
    EXPECT_EQ(dunedig::holePictureName(dunedig::sceneryForKey(6), 2, 3), "bg_sfinge_buco02_03.png");
    // Key 5 wraps round to the first scenery, and stages count from 0.
    EXPECT_EQ(dunedig::holePictureName(dunedig::sceneryForKey(5), 1, 0), "bg_piramide_buco01_00.png");
    EXPECT_EQ(dunedig::findPictureName(5, 3), "5_3.png");
}

TEST(TrenchSlots, EveryShuffleIsAnOrderOfTheNineSlotsAndEveryPlaceSeesEverySlot)
{
    // The fixed seed makes every run of the test draw the same shuffles.
    engine::Random::srand(7);
    // Slots are numbered from 1, so each row has one extra column and column 0 stays unused.
    bool seen[dunedig::kTrenchCount][dunedig::kTrenchCount + 1] = {};
    for (int run = 0; run < 400; ++run) {
        std::array<int, dunedig::kTrenchCount> slots = dunedig::shuffledSlots();
        // The places must be recorded before the sort below destroys the shuffled order.
        for (int i = 0; i < dunedig::kTrenchCount; ++i) seen[i][slots[i]] = true;
        std::sort(slots.begin(), slots.end());
        // Once sorted, a true order reads 1, 2, 3 and so on; a repeated or missing slot breaks the
        // match.
        for (int i = 0; i < dunedig::kTrenchCount; ++i) ASSERT_EQ(slots[i], i + 1);
    }
    for (int place = 0; place < dunedig::kTrenchCount; ++place) {
        for (int slot = 1; slot <= dunedig::kTrenchCount; ++slot) EXPECT_TRUE(seen[place][slot]) << place << " " << slot;
    }
}

}  // namespace
