// Pure logic: the block positions read from the text of a position file.

#include <gtest/gtest.h>

#include "pages/entrance/BlockPositions.h"

namespace {

using dunedig::parseBlockPositions;
using engine::Point2;
using engine::Size2;

// The second block lacks its x and has a negative y; the last element is not a block and must not
// yield a point.
constexpr const char* kTwoBlocks = "<blocchi><blocco><xValue>1024</xValue><yValue>384</yValue></blocco>"
                                   "<blocco><yValue>-20</yValue></blocco><other/></blocchi>";

TEST(BlockPositions, PointsStretchFromThePictureOverTheScreenAndMissingValuesReadAsZero)
{
    const auto points = parseBlockPositions(kTwoBlocks, Size2(2048, 1536), Size2(1024, 768));
    ASSERT_EQ(points.size(), 2u);
    // The picture is twice the screen on both axes, so 1024 becomes 512 and 384 becomes 192.
    EXPECT_EQ(points[0], Point2(512, 192));
    EXPECT_EQ(points[1], Point2(0, -10));
}

TEST(BlockPositions, DamagedTextOrAPictureWithoutSizeGivesNone)
{
    EXPECT_TRUE(parseBlockPositions("<blocchi><blocco><xValue>1", Size2(2048, 1536), Size2(1024, 768)).empty());
    EXPECT_TRUE(parseBlockPositions("", Size2(2048, 1536), Size2(1024, 768)).empty());
    // One zero side is enough to give no points, even with valid text and a valid height.
    EXPECT_TRUE(parseBlockPositions(kTwoBlocks, Size2(0, 1536), Size2(1024, 768)).empty());
}

}  // namespace
