// The progress file's migration after an update of the game.
#include "game/MapProgress.h"
#include "tests/game/ProgressFixture.h"

namespace {

using namespace progresstest;
using dunedig::GameManager;
using dunedig::MigrationResult;

constexpr const char* kThreeSites = R"(<positions>
    <key id="3"><order>2</order></key>
    <key id="1"><order>0</order></key>
    <key id="2"><order>1</order></key>
</positions>)";

class MigrationTest : public ProgressTest {};

TEST_F(MigrationTest, SiteAddedByAnUpdateIsAppendedNotFound)
{
    useSiteList(kThreeSites);
    // Written by hand, so the untouched entries must survive a re-save as they are.
    putProgress("<?xml version=\"1.0\"?>\n<oggetti>\n\t<obj id=\"1\" found=\"1\" />\n\t<obj id=\"2\" found=\"0\" />\n</oggetti>\n");
    EXPECT_EQ(GameManager::updateFoundFile(), MigrationResult::Extended);
    EXPECT_EQ(savedProgress(), progressText({{1, 1}, {2, 0}, {3, 0}}));
    EXPECT_EQ(progressWrites(), 1u);
}

TEST_F(MigrationTest, MissingKeysAreAppendedInSiteListOrder)
{
    useSiteList(kThreeSites);
    putProgress(progressText({{2, 1}}));
    EXPECT_EQ(GameManager::updateFoundFile(), MigrationResult::Extended);
    // The list's file order (3 before 1), not the sorted one.
    EXPECT_EQ(savedProgress(), progressText({{2, 1}, {3, 0}, {1, 0}}));
}

TEST_F(MigrationTest, UnchangedSiteListDoesNotRewriteTheFile)
{
    std::string handWritten = "<oggetti><obj id=\"2\" found=\"1\"/><obj id=\"1\" found=\"0\"/><obj id=\"3\"/></oggetti>";
    useSiteList(kThreeSites);
    putProgress(handWritten);
    auto before = fs::last_write_time(progressPath());
    EXPECT_EQ(GameManager::updateFoundFile(), MigrationResult::UpToDate);
    EXPECT_EQ(savedProgress(), handWritten);
    EXPECT_EQ(fs::last_write_time(progressPath()), before);
    EXPECT_EQ(progressWrites(), 0u);
}

TEST_F(MigrationTest, WithoutAFileNothingIsCreated)
{
    EXPECT_EQ(GameManager::updateFoundFile(), MigrationResult::NoFile);
    EXPECT_FALSE(fs::exists(progressPath()));
    EXPECT_EQ(progressWrites(), 0u);
}

TEST_F(MigrationTest, DamagedFileIsLeftForTheMapToRebuild)
{
    // Saving what pugixml parsed of a truncated file would add the lost entries as
    // not found and make the file look whole, so the map could no longer restore
    // the finds from the pawn position.
    std::string full = packProgress(6);
    std::string truncated = full.substr(0, full.find("\t<obj id=\"4\""));
    for (const std::string& bytes : {truncated, std::string("<foreign />"), std::string("\x01\x02 garbage")}) {
        SCOPED_TRACE(bytes);
        putProgress(bytes);
        EXPECT_EQ(GameManager::updateFoundFile(), MigrationResult::Unreadable);
        EXPECT_EQ(savedProgress(), bytes);
    }
    putProgress(truncated);
    storePawn(6);
    auto progress = dunedig::prepareMapProgress();
    EXPECT_EQ(progress.pawnPosition, 6);
    EXPECT_EQ(savedProgress(), packProgress(6));
    EXPECT_EQ(progressWrites(), 1u);
}

}  // namespace
