// The earth mounds of the pack hide what lies under them (headless GL, the real pack):
// every find picture, and the empty-trench picture, made into a trench as the dig page
// makes it, shows nowhere that a hole frame of its scenery leaves open. The test works in
// the trench's own space, so it holds at any of the page's trench scales.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "pages/dig/CunettaObj.h"
#include "pages/dig/HoleFrames.h"
#include "pages/dig/TrenchSlots.h"
#include "tests/pages/dig/DigFixture.h"

namespace {

using dunedig::CunettaObj;
using dunedig::DigPageLayer;
using dunedig::DigScenery;

// Alpha of a find seen through the mound, out of 255: the faint seam of two smoothed edges
// passes, any part of the find that shows does not.
constexpr int kShowsThrough = 32;
constexpr int kHoleStyles = 2;
constexpr int kHoleStages = 6;

const engine::Image& picture(const std::string& file)
{
    static std::map<std::string, engine::Image> decoded;
    auto found = decoded.find(file);
    if (found != decoded.end()) return found->second;
    engine::Image& image = decoded[file];
    if (auto bytes = engine::FileUtils::getInstance().getDataFromFile(file)) image.initWithBytes(*bytes);
    return image;
}

/// Where `trench`'s picture shows through the hole picture `moundFile` it wears: a count of
/// the mound's pixels (its top square) that let the find through, and the first of them.
struct SeenThrough {
    int pixels = 0;
    int column = -1, row = -1;
};

SeenThrough seenThrough(const CunettaObj& trench, const std::string& moundFile)
{
    const engine::Image& find = picture(trench.getFileNameOggetto());
    const engine::Image& mound = picture(moundFile);
    const engine::Size2 own = trench.getContentSize();
    const engine::Affine2& toTrench = trench.getTerra()->getNodeToParentTransform();
    const int side = mound.width();
    SeenThrough seen;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int open = 255 - mound.pixel(column, row).a;
            if (open == 0) continue;
            // The mound's node space has y up from the square's bottom; pictures count rows down.
            const engine::Point2 at = toTrench.apply({column + 0.5f, side - (row + 0.5f)});
            const int x = static_cast<int>(at.x / own.width * static_cast<float>(find.width()));
            const int y = static_cast<int>((own.height - at.y) / own.height * static_cast<float>(find.height()));
            if (find.pixel(x, y).a * open / 255 <= kShowsThrough) continue;
            if (seen.pixels++ == 0) seen.column = column, seen.row = row;
        }
    }
    return seen;
}

TEST_F(DigFixture, EveryMoundOfTheSceneryHidesEveryFindOfItsSitesAndTheEmptyTrench)
{
    int trenchesChecked = 0;
    for (int key = 1; key <= 4; ++key) {
        const DigScenery& scenery = dunedig::sceneryForKey(key);
        const dunedig::HoleFrames frames = dunedig::loadHoleFrames(scenery);
        ASSERT_EQ(frames.first.size(), static_cast<size_t>(kHoleStages)) << scenery.word;
        std::vector<std::string> pictures{DigPageLayer::kEmptyTrenchPicture};
        for (int site = key; site <= 14; site += 4) {
            for (int slot = 1; slot <= 9; ++slot) {
                const std::string name = dunedig::findPictureName(site, slot);
                if (engine::FileUtils::getInstance().isFileExist(name)) pictures.push_back(name);
            }
        }
        for (const std::string& file : pictures) {
            CunettaObj* trench = CunettaObj::create(frames.first, file.c_str());
            ASSERT_NE(trench, nullptr) << file;
            ASSERT_FALSE(picture(file).empty()) << file;
            const engine::Rect2 square = trench->getTerra()->getBoundingBox();
            const engine::Size2 own = trench->getContentSize();
            ASSERT_TRUE(square.containsPoint({0.f, 0.f}) && square.containsPoint({own.width, own.height}))
                << file << " reaches past its mound's square";
            std::string showsThrough;
            for (int style = 1; style <= kHoleStyles; ++style) {
                for (int stage = 0; stage < kHoleStages; ++stage) {
                    const std::string mound = dunedig::holePictureName(scenery, style, stage);
                    const SeenThrough seen = seenThrough(*trench, mound);
                    if (seen.pixels == 0) continue;
                    showsThrough += " " + mound + " (" + std::to_string(seen.pixels) + " pixels, the first at column " +
                                    std::to_string(seen.column) + ", row " + std::to_string(seen.row) + ")";
                }
            }
            EXPECT_TRUE(showsThrough.empty()) << file << " shows through" << showsThrough;
            ++trenchesChecked;
        }
    }
    EXPECT_GT(trenchesChecked, 4 * 9) << "the pack's finds were found";
}

}  // namespace
