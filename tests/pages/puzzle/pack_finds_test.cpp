// Every find of the asset pack can be put together and read about: for each site of the
// site list the catalogue holds a figure whose outline comes first, whose pieces have
// pictures of their own that lie on the outline where they belong, and every language
// file has the find's title and description. Reads the pack's files; no engine needed.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "framework/localization/LocalizedStringsParser.h"
#include "game/SiteList.h"
#include "pages/puzzle/modelPackConfig.h"
#include "tests/pages/puzzle/PuzzleFixture.h"

namespace {

using namespace dunedig;
namespace fs = std::filesystem;

// A file that cannot be read leaves the image as it was constructed. The callers assert on empty()
// before they use the pixels, so a missing picture fails with its name.
engine::Image picture(const std::string& name)
{
    engine::Image image;
    auto bytes = engine::FileUtils::getInstance().getDataFromFile(name);
    if (bytes) image.initWithBytes(*bytes);
    return image;
}

class PackFindsTest : public ::testing::Test {
protected:
    // The asset root is set on the shared FileUtils before each test, since the tests name their
    // files relative to the pack.
    void SetUp() override { engine::FileUtils::getInstance().setAssetRoot(DUNEDIG_ASSETS_DIR); }
};

TEST_F(PackFindsTest, EverySiteHasAFigureWhosePiecesLieOnItsOutline)
{
    const SiteList sites = loadPositions("MapPositions.xml");
    // An empty or short site list would let the loop below pass without looking at every find, so
    // the count is pinned first.
    ASSERT_EQ(sites.size(), 14u);
    for (const MapPositionObj& site : sites) {
        SCOPED_TRACE("site " + std::to_string(site.getKey()));
        modelPackConfig config;
        config.loadCharacter(10, 1, site.getKey());
        // These assertions stop the test, because begin() of an empty container must not be
        // dereferenced in the lines that follow.
        ASSERT_FALSE(config.getCategories().empty());
        const configCategory& outlineCategory = *config.getCategories().begin()->second;
        ASSERT_EQ(outlineCategory.type, body) << "the outline's category has the lowest id";
        ASSERT_FALSE(outlineCategory.objects.empty());
        const configObject& outline = *outlineCategory.objects.begin()->second;
        const configCategory* pieces = config.getCategory(1);
        ASSERT_NE(pieces, nullptr);
        EXPECT_EQ(pieces->type, dress);
        EXPECT_FALSE(pieces->onlyone) << "every piece stays on the figure";
        ASSERT_GE(pieces->objects.size(), 2u);

        const engine::Image shape = picture(outline.file1);
        ASSERT_FALSE(shape.empty()) << outline.file1;
        std::set<std::string> files;
        for (const auto& [id, piece] : pieces->objects) {
            SCOPED_TRACE(piece->file1);
            EXPECT_GT(piece->level1, outline.level1) << "the outline lies under every piece";
            // insert() reports false in second when the name is already in the set, which is how
            // two pieces sharing one picture show up.
            EXPECT_TRUE(files.insert(piece->file1).second) << "each piece has a picture of its own";
            const engine::Image image = picture(piece->file1);
            ASSERT_FALSE(image.empty());
            // The piece's corner relative to the outline's, in the pictures' pixels (y down).
            const int left = int(pieces->x + piece->offsetx - outlineCategory.x - outline.offsetx);
            // Both corners are sums of category position and object offset. With both categories
            // at y 50, a piece offset of 4 and an outline offset of 0, top is 50 + 4 - 50 - 0 = 4.
            const int top = int(pieces->y + piece->offsety - outlineCategory.y - outline.offsety);
            EXPECT_GE(left, 0);
            EXPECT_GE(top, 0);
            EXPECT_LE(left + image.width(), shape.width());
            EXPECT_LE(top + image.height(), shape.height());
            int solid = 0, onOutline = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Pixels under half opacity are left out, so a soft edge does not count
                    // against the piece. On the outline's side any alpha above 0 is enough.
                    if (image.pixel(x, y).a < 128) continue;
                    ++solid;
                    if (shape.pixel(left + x, top + y).a > 0) ++onOutline;
                }
            }
            // Without this a fully transparent picture would pass the next check, as 0 >= 0.
            ASSERT_GT(solid, 0);
            // The product is divided as integers, so the bound rounds down: 1000 solid pixels need
            // 980 on the outline, 10 need 9.
            EXPECT_GE(onOutline, solid * 98 / 100) << onOutline << " of " << solid << " solid pixels on the outline";
        }
    }
}

TEST_F(PackFindsTest, EveryLanguageFileTitlesAndDescribesEveryFind)
{
    const SiteList sites = loadPositions("MapPositions.xml");
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(DUNEDIG_ASSETS_DIR) / "lang")) {
        // rfind with position 0 can only match at the start, so this is a test for the prefix.
        // Other files in the folder are neither parsed nor counted.
        if (entry.path().filename().string().rfind("Localized_", 0) != 0) continue;
        ++files;
        // Each file gets a table of its own, so a string from one language cannot stand in for one
        // missing in the next.
        LocalizedStringTable table;
        parseLocalizedStrings(puzzletest::slurp(entry.path()), table);
        for (const MapPositionObj& site : sites) {
            for (const std::string prefix : {"dino_", "desc_dino_"}) {
                const std::string key = prefix + std::to_string(site.getKey());
                const auto found = table.find(key);
                // A key with an empty text fails like an absent one. The check does not stop the
                // test, so one run lists all the gaps.
                EXPECT_TRUE(found != table.end() && !found->second.empty()) << entry.path().filename() << ": " << key;
            }
        }
    }
    // Guards against a folder where nothing matched the prefix and the loop checked nothing.
    EXPECT_GE(files, 10);
}

}  // namespace
