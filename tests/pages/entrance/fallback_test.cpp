// Data the entrance pages cannot use as it is: a position file with fewer than eight
// points, or none that parses, places what it can (one line on standard error naming
// the file) and the page still plays; a missing or floorless "Piramide.json" gives the
// page that says it could not be opened. Each case runs on a copy of the asset pack
// made of links, with the one file replaced or left out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/FileUtils.h"
#include "framework/layers/PageUnavailableLayer.h"
#include "tests/pages/entrance/EntranceFixture.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using entrancetest::EntranceFixture;

class EntranceFallbackTest : public EntranceFixture {
protected:
    /// Makes `root` an asset root of links to the pack's folders, where data/ holds links
    /// to every data file but `replaced`, which gets `text` instead (nothing when empty),
    /// and points the game at it.
    static void packWith(const fs::path& root, const std::string& replaced, const std::string& text)
    {
        const fs::path pack = DUNEDIG_ASSETS_DIR;
        for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
            if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        fs::create_directory(root / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(pack / "data")) {
            if (entry.path().filename() != replaced) fs::create_symlink(entry.path(), root / "data" / entry.path().filename());
        }
        if (!text.empty()) std::ofstream(root / "data" / replaced) << text;
        engine::FileUtils::getInstance().setAssetRoot(root.string());
    }

    static std::string positions(int count)
    {
        std::string xml = "<?xml version=\"1.0\"?>\n<blocchi>\n";
        for (int i = 0; i < count; ++i) {
            xml += "<blocco><xValue>" + std::to_string(300 + 400 * (i % 4)) + "</xValue><yValue>" +
                   std::to_string(1400 - 500 * (i / 4)) + "</yValue></blocco>\n";
        }
        return xml + "</blocchi>\n";
    }
};

TEST_F(EntranceFallbackTest, AShortPositionFilePlacesWhatItCanAndSaysSoOnce)
{
    struct Case {
        dunedig::SceneTypes type;
        const char* file;
        std::string text;
        size_t blocks;
    };
    const Case cases[] = {
        {dunedig::SCENE_MONTAGNA, "MontagnaPosition.xml", positions(5), 5},
        {dunedig::SCENE_TERRENO, "TerrenoPosition.xml", positions(3), 3},
        {dunedig::SCENE_MONTAGNA, "MontagnaPosition.xml", "<blocchi><blocco>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" with ") + std::to_string(c.blocks));
        testsupport::TempDir pack;
        packWith(pack.path(), c.file, c.text);
        testing::internal::CaptureStderr();
        dunedig::FindEntrance* page = open(c.type);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getBlocks().size(), c.blocks);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(c.file), std::string::npos) << said;

        // The page still plays: the placed blocks break, and without blocks it is won at once.
        if (c.blocks > 0) {
            dunedig::BloccoPietraObj* block = page->getBlocks().front();
            tapAndWait(clearPointOf(page, block));
            EXPECT_EQ(block->getStageIndex(), 1);
        } else {
            game().step(1.1);
            EXPECT_TRUE(page->isWon());
        }
    }
}

TEST_F(EntranceFallbackTest, WithoutAUsablePhysicsSceneThePageSaysItCannotBeOpened)
{
    // The pack's scene with its floor renamed.
    std::ifstream in(fs::path(DUNEDIG_ASSETS_DIR) / "data" / "Piramide.json");
    std::string floorless((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t floor = floorless.find("bodyPavimento");
    ASSERT_NE(floor, std::string::npos);
    floorless.replace(floor, 13, "bodyElsewhere");
    for (const std::string& text : {std::string(), floorless}) {
        testsupport::TempDir pack;
        packWith(pack.path(), "Piramide.json", text);
        for (dunedig::SceneTypes type : {dunedig::SCENE_PIRAMIDE, dunedig::SCENE_SFINGE}) {
            SCOPED_TRACE(std::to_string(type) + (text.empty() ? " without the file" : " without a floor"));
            testing::internal::CaptureStderr();
            game().run(dunedig::GameManager::getScene(type, false));
            game().frames(2);
            const std::string said = testing::internal::GetCapturedStderr();
            auto* unavailable = dynamic_cast<dunedig::PageUnavailableLayer*>(runningPage());
            ASSERT_NE(unavailable, nullptr);
            EXPECT_EQ(unavailable->getFailedSceneType(), type);
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("Piramide.json"), std::string::npos) << said;
        }
    }
}

}  // namespace
