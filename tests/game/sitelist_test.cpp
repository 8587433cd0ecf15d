#include "game/SiteList.h"

#include "tests/game/ProgressFixture.h"

namespace {

using namespace progresstest;
using dunedig::loadPositions;

std::vector<int> keysOf(const dunedig::SiteList& sites)
{
    std::vector<int> keys;
    for (const auto& site : sites) keys.push_back(site.getKey());
    return keys;
}

class SiteListTest : public ProgressTest {};

TEST_F(SiteListTest, PackListHasFourteenSitesInOrder)
{
    auto sites = loadPositions();
    ASSERT_EQ(sites.size(), 14u);
    for (size_t i = 0; i < sites.size(); ++i) {
        EXPECT_EQ(sites[i].getKey(), static_cast<int>(i) + 1);
        EXPECT_EQ(sites[i].getOrder(), static_cast<int>(i));
        EXPECT_FALSE(sites[i].getFound());
    }
}

TEST_F(SiteListTest, SortIsStableAndAscendingByOrder)
{
    // Key 5 has the lowest order though it comes last; keys 2, 3 and 4 share an order.
    useSiteList(R"(<positions>
        <key id="1"><order>2</order><xValue>10</xValue><yValue>20</yValue></key>
        <key id="2"><order>1</order></key>
        <key id="3"><order>1</order></key>
        <key id="4"><order>1</order><yValue>2519</yValue><xValue>3113</xValue></key>
        <key id="5"><order>0</order></key>
    </positions>)");
    EXPECT_EQ(keysOf(dunedig::readSiteList()), (std::vector<int>{1, 2, 3, 4, 5}));
    auto sites = loadPositions();
    EXPECT_EQ(keysOf(sites), (std::vector<int>{5, 2, 3, 4, 1}));
    EXPECT_EQ(sites.back().getPosition(), engine::Point2(10.f, 20.f));
    EXPECT_EQ(sites[3].getPosition(), engine::Point2(3113.f, 2519.f));
}

TEST_F(SiteListTest, AbsentFieldsReadAsZero)
{
    useSiteList(R"(<positions><key><xValue>7</xValue></key><key id="9"/></positions>)");
    auto sites = dunedig::readSiteList();
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_EQ(sites[0].getKey(), 0);
    EXPECT_EQ(sites[0].getOrder(), 0);
    EXPECT_EQ(sites[0].getPosition(), engine::Point2(7.f, 0.f));
    EXPECT_EQ(sites[1].getKey(), 9);
    EXPECT_EQ(sites[1].getPosition(), engine::Point2(0.f, 0.f));
}

TEST_F(SiteListTest, UnreadableListIsEmpty)
{
    for (const std::string bytes : {"", "\xff\xfe garbage <<<", "<positions><key id=\"1\"><order>0</order></key><key id="}) {
        SCOPED_TRACE(bytes);
        useSiteList(bytes);
        EXPECT_TRUE(loadPositions().empty());
    }
    EXPECT_TRUE(loadPositions("NoSuchList.xml").empty());
}

}  // namespace
