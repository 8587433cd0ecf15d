// Reading the piece layout file of the cleaning page (pure logic on files in a
// temporary folder) and placing its table-picture points on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pages/clean/CleanPositions.h"
#include "tests/support/TestPaths.h"

namespace {

using dunedig::CleanSiteLayout;
using engine::Point2;

// Each case writes its own text to the same file in the temporary folder and reads one key back,
// so a row needs only the XML, the key and the expected layout.
TEST(CleanPositionsTest, ASiteTakesTheCornersOfAllItsEntriesAndTheScaleOfTheFirst)
{
    struct Case {
        const char* name;
        std::string xml;
        int key;
        std::vector<Point2> corners;
        float scale;
    };
    // Key 1 appears twice, after key 2 and with different scales. Reading it must gather three
    // corners across both entries, turn the missing xValue into 0, and keep 0.75 rather than the
    // later 3.
    const std::string twoSites =
        "<positions>"
        "<key id=\"2\"><position><xValue>9</xValue><yValue>9</yValue></position><scale>2.0</scale></key>"
        "<key id=\"1\"><position><xValue>10</xValue><yValue>20</yValue></position>"
        "<position><yValue>40</yValue></position><scale>0.75</scale></key>"
        "<key id=\"1\"><position><xValue>50</xValue><yValue>60</yValue></position><scale>3</scale></key>"
        "</positions>";
    const std::vector<Case> cases{
        {"entries of one key in document order, a missing value as 0", twoSites, 1,
         {{10.f, 20.f}, {0.f, 40.f}, {50.f, 60.f}}, 0.75f},
        {"another key", twoSites, 2, {{9.f, 9.f}}, 2.f},
        {"a key not in the file", twoSites, 3, {}, 0.f},
        {"no scale", "<positions><key id=\"4\"><position><xValue>1</xValue><yValue>2</yValue></position></key></positions>",
         4, {{1.f, 2.f}}, 0.f},
        {"an id that only reads as the key", "<positions><key id=\"01\"><position/><scale>1</scale></key></positions>", 1,
         {}, 0.f},
        {"not XML", "<positions><key id=\"1\">", 1, {}, 0.f},
        {"empty", "", 1, {}, 0.f},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir.path() / "CleanPositions.xml").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read. Truncating drops the text of the previous case.
        std::ofstream(path, std::ios::trunc) << c.xml;
        const CleanSiteLayout layout = dunedig::readCleanLayout(c.key, path);
        EXPECT_EQ(layout.corners, c.corners);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
    }
    // Only CleanPositions.xml was written, so this path does not exist; the read must still return
    // a layout, with no corners.
    EXPECT_TRUE(dunedig::readCleanLayout(1, (dir.path() / "missing.xml").string()).corners.empty());
}

TEST(CleanPositionsTest, TablePointsStretchWithTheTablePictureOverTheScreen)
{
    const engine::Size2 table{2048.f, 1536.f};
    // Each axis is scaled by screen over table: 1024 * 1024 / 2048 = 512 and 768 * 768 / 1536 =
    // 384.
    EXPECT_EQ(dunedig::tableToScreen({1024.f, 768.f}, table, {1024.f, 768.f}), (Point2{512.f, 384.f}));
    // The two axes have different factors here, 1 across and 976 / 1536 up, so 768 becomes 488. A
    // single common scale would fail this line.
    EXPECT_EQ(dunedig::tableToScreen({1024.f, 768.f}, table, {2048.f, 976.f}), (Point2{1024.f, 488.f}));
    // The right edge lands on the right edge and y = 0 stays 0: the mapping has no offset and does
    // not flip the vertical axis.
    EXPECT_EQ(dunedig::tableToScreen({2048.f, 0.f}, table, {960.f, 640.f}), (Point2{960.f, 0.f}));
}

}  // namespace
