#include "game/MapProgress.h"

#include "engine/core/AtomicFile.h"
#include "tests/game/ProgressFixture.h"

namespace {

using namespace progresstest;
using dunedig::prepareMapProgress;

std::vector<int> foundKeys(const dunedig::SiteList& sites)
{
    std::vector<int> keys;
    for (const auto& site : sites) {
        if (site.getFound()) keys.push_back(site.getKey());
    }
    return keys;
}

class MapProgressTest : public ProgressTest {};

TEST_F(MapProgressTest, FirstStartCreatesEveryEntryNotFoundAndPawnAtZero)
{
    auto progress = prepareMapProgress();
    EXPECT_EQ(progress.sites.size(), 14u);
    EXPECT_EQ(progress.pawnPosition, 0);
    EXPECT_EQ(savedProgress(), packProgress(0));
    EXPECT_EQ(flushedPawn(), 0);
    EXPECT_TRUE(analyticsLabels().empty());
    auto writes = traced("progress");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].value("file", ""), "found_file.xml");
    // Saves go through a temporary and a rename; none may be left behind.
    for (const auto& entry : fs::directory_iterator(dataDir())) {
        EXPECT_FALSE(engine::isAtomicTemporaryName(entry.path().filename().string())) << entry.path();
    }
}

TEST_F(MapProgressTest, MissingFileStartsTheExpeditionAgain)
{
    // What the parents' reset leaves: no file, but an old pawn position.
    storePawn(5);
    auto progress = prepareMapProgress();
    EXPECT_EQ(progress.pawnPosition, 0);
    EXPECT_EQ(flushedPawn(), 0);
    EXPECT_EQ(savedProgress(), packProgress(0));
    EXPECT_TRUE(analyticsLabels().empty());
}

TEST_F(MapProgressTest, ConsistentFileIsReadAndLeftAlone)
{
    putProgress(packProgress(4));
    storePawn(4);
    auto progress = prepareMapProgress();
    EXPECT_EQ(progress.pawnPosition, 4);
    EXPECT_EQ(foundKeys(progress.sites), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progressWrites(), 0u);
    EXPECT_TRUE(analyticsLabels().empty());
    EXPECT_FALSE(fs::exists(setAsidePath()));
}

TEST_F(MapProgressTest, UnreadableOrWrongLengthFileIsRebuiltFromThePawn)
{
    std::string full = packProgress(5);
    std::string oneRemoved = full;
    oneRemoved.erase(oneRemoved.find("\t<obj id=\"7\""), std::string("\t<obj id=\"7\" found=\"0\" />\n").size());
    std::string oneExtra = full;
    oneExtra.insert(oneExtra.find("</oggetti>"), "\t<obj id=\"99\" found=\"1\" />\n");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1a\n not a progress file"},
        {"truncated", full.substr(0, full.size() / 2)},
        {"truncated before the root closes", full.substr(0, full.find("</oggetti>"))},
        {"one entry removed", oneRemoved},
        {"one entry too many", oneExtra},
        {"foreign root", "<positions><obj id=\"1\" found=\"1\" /></positions>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(setAsidePath());
        putProgress(c.bytes);
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath().string()));
        storePawn(3);

        auto progress = prepareMapProgress();

        EXPECT_EQ(progress.pawnPosition, 3);
        EXPECT_EQ(foundKeys(progress.sites), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(savedProgress(), packProgress(3));
        EXPECT_EQ(flushedPawn(), 3);
        EXPECT_EQ(analyticsLabels(), (std::vector<std::string>{"Read found file error"}));
        EXPECT_EQ(progressWrites(), 1u);
        // The replaced bytes stay beside the new file in case they tell more than the pawn.
        if (c.bytes.empty()) {
            EXPECT_FALSE(fs::exists(setAsidePath()));
        } else {
            EXPECT_EQ(slurp(setAsidePath()), c.bytes);
        }
    }
}

TEST_F(MapProgressTest, RebuildFollowsOrderNotFileOrder)
{
    useSiteList(R"(<positions>
        <key id="30"><order>2</order></key>
        <key id="10"><order>0</order></key>
        <key id="20"><order>1</order></key>
    </positions>)");
    putProgress("<oggetti><obj id=\"30\" found=\"1\" /></oggetti>");
    storePawn(2);
    auto progress = prepareMapProgress();
    EXPECT_EQ(foundKeys(progress.sites), (std::vector<int>{10, 20}));
    EXPECT_EQ(savedProgress(), progressText({{10, 1}, {20, 1}, {30, 0}}));
    EXPECT_EQ(progress.pawnPosition, 2);
}

TEST_F(MapProgressTest, PawnIsPulledToTheNumberOfFoundSites)
{
    struct Case {
        int storedPawn;
        int foundInFile;
    };
    for (Case c : {Case{2, 3}, Case{7, 3}, Case{-4, 0}, Case{100, 14}}) {
        SCOPED_TRACE(c.storedPawn);
        putProgress(packProgress(c.foundInFile));
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath().string()));
        storePawn(c.storedPawn);

        auto progress = prepareMapProgress();

        EXPECT_EQ(progress.pawnPosition, c.foundInFile);
        EXPECT_EQ(flushedPawn(), c.foundInFile);
        EXPECT_EQ(analyticsLabels(), (std::vector<std::string>{"Pos pedina uncorrected"}));
        EXPECT_EQ(savedProgress(), packProgress(c.foundInFile));
        EXPECT_EQ(progressWrites(), 0u);
    }
}

TEST_F(MapProgressTest, RebuildBeyondTheLastSiteReportsBoth)
{
    putProgress("");
    storePawn(20);
    auto progress = prepareMapProgress();
    EXPECT_EQ(savedProgress(), packProgress(14));
    EXPECT_EQ(progress.pawnPosition, 14);
    EXPECT_EQ(analyticsLabels(), (std::vector<std::string>{"Read found file error", "Pos pedina uncorrected"}));
}

TEST_F(MapProgressTest, FoundAttributeAbsentOrOtherThanOneIsNotFound)
{
    useSiteList(R"(<positions><key id="1"><order>0</order></key><key id="2"><order>1</order></key>
        <key id="3"><order>2</order></key></positions>)");
    putProgress(R"(<oggetti><obj id="1" found="1"/><obj id="2"/><obj id="3" found="yes"/></oggetti>)");
    storePawn(1);
    auto progress = prepareMapProgress();
    EXPECT_EQ(foundKeys(progress.sites), (std::vector<int>{1}));
    EXPECT_TRUE(analyticsLabels().empty());
}

TEST_F(MapProgressTest, EmptySiteListGivesNoSites)
{
    useSiteList("not xml");
    auto progress = prepareMapProgress();
    EXPECT_TRUE(progress.sites.empty());
    EXPECT_EQ(progress.pawnPosition, 0);
    EXPECT_EQ(savedProgress(), "<?xml version=\"1.0\"?>\n<oggetti />\n");
}

}  // namespace
