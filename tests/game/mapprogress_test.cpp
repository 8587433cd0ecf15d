#include "game/MapProgress.h"

#include <functional>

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

TEST_F(MapProgressTest, DamagedFileIsRebuiltFromThePawnAndKeptBeside)
{
    std::string full = packProgress(5);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1a\n not a progress file"},
        {"truncated", full.substr(0, full.size() / 2)},
        {"truncated before the root closes", full.substr(0, full.find("</oggetti>"))},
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

TEST_F(MapProgressTest, EntriesMissingOrDoubledAreRepairedKeepingEveryFind)
{
    auto entries = [](int found) {
        std::vector<std::pair<int, int>> list;
        for (int key = 1; key <= 14; ++key) list.emplace_back(key, key <= found ? 1 : 0);
        return list;
    };
    auto without = [&](int found, int key) {
        auto list = entries(found);
        std::erase_if(list, [key](auto entry) { return entry.first == key; });
        return list;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> file;
        int storedPawn;
        std::vector<int> found;
        std::vector<std::string> reports;
    };
    auto doubled = without(1, 14);
    doubled.emplace_back(5, 0);  // fourteen entries, but key 5 twice and key 14 never
    auto disagreeing = entries(2);
    disagreeing.emplace_back(3, 1);  // key 3 both not found and found
    const std::vector<Case> cases = {
        // More finds than the pawn tells: the file's finds win, the pawn follows them.
        {"one entry removed", without(5, 7), 3, {1, 2, 3, 4, 5}, {"Read found file error", "Pos pedina uncorrected"}},
        // A site the file forgot, below the pawn: the pawn says it was found.
        {"a found entry removed", without(4, 2), 4, {1, 2, 3, 4}, {"Read found file error"}},
        {"a key doubled, another missing", doubled, 1, {1}, {"Read found file error"}},
        {"doubled entries that disagree", disagreeing, 3, {1, 2, 3}, {"Read found file error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putProgress(progressText(c.file));
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath().string()));
        storePawn(c.storedPawn);

        auto progress = prepareMapProgress();

        EXPECT_EQ(foundKeys(progress.sites), c.found);
        EXPECT_EQ(savedProgress(), packProgress(static_cast<int>(c.found.size()))) << "one entry per key, 1 to 14";
        EXPECT_EQ(progress.pawnPosition, static_cast<int>(c.found.size()));
        EXPECT_EQ(flushedPawn(), progress.pawnPosition);
        EXPECT_EQ(analyticsLabels(), c.reports);
        EXPECT_EQ(progressWrites(), 1u);
        // Written crash-safely: no temporary is left beside it.
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            EXPECT_FALSE(engine::isAtomicTemporaryName(entry.path().filename().string())) << entry.path();
        }
    }
}

TEST_F(MapProgressTest, AnUnusableSiteListLeavesTheProgressAndThePawnAlone)
{
    std::string list = slurp(fs::path(DUNEDIG_ASSETS_DIR) / "data" / "MapPositions.xml");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", list.substr(0, list.size() / 2)},
        {"truncated after a site", list.substr(0, list.find("<key id=\"2\""))},
        {"no site", "<positions />"},
        {"garbage", "\xff\xfe junk"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        useSiteList(bytes);
        putProgress(packProgress(3));
        storePawn(3);
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath().string()));

        auto progress = prepareMapProgress();

        EXPECT_TRUE(progress.sites.empty());
        EXPECT_EQ(savedProgress(), packProgress(3)) << "the three finds are still there";
        EXPECT_EQ(flushedPawn(), 3);
        EXPECT_EQ(progressWrites(), 0u);
        EXPECT_EQ(analyticsLabels(), (std::vector<std::string>{"Read site list error"}));
    }
    // A site list that went missing altogether.
    fs::remove(dir.path() / "assets" / "MapPositions.xml");
    prepareMapProgress();
    EXPECT_EQ(savedProgress(), packProgress(3));
    EXPECT_EQ(flushedPawn(), 3);
}

TEST_F(MapProgressTest, ASecondDamagedFileLeavesTheFirstSetAsideCopyAlone)
{
    std::string withFinds = packProgress(6);
    withFinds.resize(withFinds.size() - 20);  // truncated, six finds still readable by hand
    putProgress(withFinds);
    storePawn(2);
    prepareMapProgress();
    ASSERT_EQ(slurp(setAsidePath()), withFinds);

    // The next starts find another damaged file, then the first one again.
    putProgress("");
    prepareMapProgress();
    putProgress("\x01 junk");
    prepareMapProgress();
    putProgress(withFinds);
    prepareMapProgress();

    EXPECT_EQ(slurp(setAsidePath()), withFinds) << "the copy with the finds is never replaced";
    EXPECT_EQ(slurp(dataDir() / "found_file.xml.bad.1"), "\x01 junk");
    EXPECT_FALSE(fs::exists(dataDir() / "found_file.xml.bad.2")) << "the same bytes are kept once";
}

TEST_F(MapProgressTest, AFolderInPlaceOfTheFileStoresNothingDerivedFromIt)
{
    for (int pawn : {1, 0}) {
        SCOPED_TRACE(pawn);
        fs::create_directories(progressPath() / "inside");
        storePawn(pawn);
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath().string()));

        auto progress = prepareMapProgress();

        EXPECT_EQ(progress.pawnPosition, pawn);
        EXPECT_EQ(static_cast<int>(foundKeys(progress.sites).size()), pawn) << "shown as the pawn tells";
        EXPECT_EQ(flushedPawn(), pawn) << "\"POS_PEDINA\" as it was";
        EXPECT_TRUE(fs::is_directory(progressPath() / "inside"));
        EXPECT_EQ(progressWrites(), 0u);
        EXPECT_FALSE(fs::exists(setAsidePath()));
        fs::remove_all(progressPath());
    }
}

TEST_F(MapProgressTest, RebuildFollowsOrderNotFileOrder)
{
    useSiteList(R"(<positions>
        <key id="30"><order>2</order></key>
        <key id="10"><order>0</order></key>
        <key id="20"><order>1</order></key>
    </positions>)");
    putProgress("<oggetti><obj id=\"30\" found=\"1\" /></oggett");
    storePawn(2);
    auto progress = prepareMapProgress();
    EXPECT_EQ(foundKeys(progress.sites), (std::vector<int>{10, 20}));
    EXPECT_EQ(savedProgress(), progressText({{10, 1}, {20, 1}, {30, 0}}));
    EXPECT_EQ(progress.pawnPosition, 2);
}

// Every other way the progress file or the stored pawn can be wrong, and what the map
// makes of it: what it shows, what it stores, what it reports.
TEST_F(MapProgressTest, EveryOtherWayTheFilesCanBeWrong)
{
    auto withExtra = [](int found, const std::string& extra) {
        std::string text = packProgress(found);
        return text.insert(text.find("</oggetti>"), "\t" + extra + "\n");
    };
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    auto pawn = [this](int position) { return [this, position] { storePawn(position); }; };
    auto settingsFile = [this](const std::string& bytes) {
        return [this, bytes] {
            put(dataDir() / "UserDefault.xml", bytes);
            engine::UserDefault::getInstance().setDirectory("");
        };
    };
    auto storedAs = [this](auto store) {
        return [this, store] {
            engine::UserDefault other(dataDir().string());
            store(other);
            other.flush();
            engine::UserDefault::getInstance().setDirectory("");
        };
    };
    struct Case {
        const char* name;
        std::string file;
        std::function<void()> settings;
        std::vector<int> found;
        std::string fileAfter;  // empty: as it was
        std::vector<std::string> reports;
    };
    const std::string unknownId = withExtra(2, "<obj id=\"99\" found=\"1\" />");
    const std::vector<Case> cases = {
        // Kept as it is: a key of no site may be a find of a longer site list.
        {"an entry of a key no site has", unknownId, pawn(2), {1, 2}, "", {}},
        {"an id that is no number, its site missing", replaced(packProgress(2), "id=\"3\"", "id=\"three\""), pawn(2),
         {1, 2}, packProgress(2), {"Read found file error"}},
        // Only "1" is found; the file is left for the next completion to set.
        {"found yes", replaced(packProgress(3), "id=\"2\" found=\"1\"", "id=\"2\" found=\"yes\""), pawn(2), {1, 3},
         "", {}},
        {"found 2, -1 or absent",
         replaced(replaced(replaced(packProgress(0), "id=\"1\" found=\"0\"", "id=\"1\" found=\"2\""),
                           "id=\"2\" found=\"0\"", "id=\"2\" found=\"-1\""),
                  "id=\"3\" found=\"0\"", "id=\"3\""),
         pawn(0), {}, "", {}},
        {"a pawn behind the finds", packProgress(3), pawn(2), {1, 2, 3}, "", {"Pos pedina uncorrected"}},
        {"a pawn ahead of the finds", packProgress(3), pawn(7), {1, 2, 3}, "", {"Pos pedina uncorrected"}},
        {"a pawn beyond the list", packProgress(14), pawn(20), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "",
         {"Pos pedina uncorrected"}},
        {"a negative pawn", packProgress(0), pawn(-4), {}, "", {"Pos pedina uncorrected"}},
        {"the frozen pawn with every site found", packProgress(14), pawn(100),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "", {"Pos pedina uncorrected"}},
        // The stored settings set themselves aside when damaged; the file then tells the pawn.
        {"a damaged settings file", packProgress(3), settingsFile("\x01\x02 not settings"), {1, 2, 3}, "",
         {"Pos pedina uncorrected"}},
        {"a pawn stored as text", packProgress(3),
         storedAs([](engine::UserDefault& s) { s.setStringForKey("POS_PEDINA", "three"); }), {1, 2, 3}, "",
         {"Pos pedina uncorrected"}},
        {"a pawn stored as a float", packProgress(3),
         storedAs([](engine::UserDefault& s) { s.setFloatForKey("POS_PEDINA", 3.f); }), {1, 2, 3}, "",
         {"Pos pedina uncorrected"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putProgress(c.file);
        c.settings();
        ASSERT_TRUE(dunedig::Trace::getInstance().open(tracePath().string()));

        auto progress = prepareMapProgress();

        EXPECT_EQ(foundKeys(progress.sites), c.found);
        EXPECT_EQ(progress.pawnPosition, static_cast<int>(c.found.size()));
        EXPECT_EQ(flushedPawn(), progress.pawnPosition);
        EXPECT_EQ(savedProgress(), c.fileAfter.empty() ? c.file : c.fileAfter);
        EXPECT_EQ(analyticsLabels(), c.reports);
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

}  // namespace
