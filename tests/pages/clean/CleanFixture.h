#pragma once
// The cleaning page on a headless GL context and the virtual clock, reached through the
// program's page table, with the site set in GameManager as the map sets it. A test may lay the pieces out itself: the
// asset root is then a copy of the pack made of links, with its own "CleanPositions.xml".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "framework/touch/VORLA_TouchObjectShadow.h"
#include "framework/widgets/PausePanel.h"
#include "framework/widgets/VORLA_PauseBox.h"
#include "game/GameManager.h"
#include "game/SceneCatalogue.h"
#include "pages/PageTable.h"
#include "pages/clean/CleanPageLayer.h"
#include "pages/clean/CleanPositions.h"
#include "pages/clean/CleanTools.h"
#include "tests/framework/layers/PageFixture.h"
#include "tests/support/TestPaths.h"

namespace cleantest {

using dunedig::CleanPageLayer;

/// One site of a piece layout file: table-picture corners and a scale ("" leaves it out).
struct SiteLayout {
    int key = 1;
    std::vector<engine::Point2> corners;
    std::string scale = "1.0";
};

inline std::string layoutXml(const std::vector<SiteLayout>& sites)
{
    std::string text = "<?xml version=\"1.0\"?>\n<positions>\n";
    for (const SiteLayout& site : sites) {
        text += "\t<key id=\"" + std::to_string(site.key) + "\">\n";
        for (const engine::Point2& corner : site.corners) {
            text += "\t\t<position><xValue>" + std::to_string(int(corner.x)) + "</xValue><yValue>" +
                    std::to_string(int(corner.y)) + "</yValue></position>\n";
        }
        if (!site.scale.empty()) text += "\t\t<scale>" + site.scale + "</scale>\n";
        text += "\t</key>\n";
    }
    return text + "</positions>\n";
}

class CleanFixture : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dunedig::installPageTable();
    }

    /// From now on the pieces are laid out by `xml` instead of the pack's file.
    void useLayout(const std::string& xml)
    {
        namespace fs = std::filesystem;
        const fs::path pack = DUNEDIG_ASSETS_DIR;
        const fs::path root = assets_.path();
        for (const fs::directory_entry& old : fs::directory_iterator(root)) fs::remove_all(old.path());
        for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
            if (entry.path().filename() != "data") {
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
                continue;
            }
            fs::create_directory(root / "data");
            for (const fs::directory_entry& file : fs::directory_iterator(entry.path())) {
                if (file.path().filename() == dunedig::kCleanPositionsAsset) continue;
                fs::create_symlink(file.path(), root / "data" / file.path().filename());
            }
        }
        std::ofstream(root / "data" / std::string(dunedig::kCleanPositionsAsset)) << xml;
        engine::FileUtils::getInstance().setAssetRoot(root.string());
    }

    /// Two pieces of the first site's find, side by side in the table's middle.
    void useTwoPieces() { useLayout(layoutXml({{1, {{300.f, 1000.f}, {1300.f, 1000.f}}}})); }

    /// The cleaning page of site `key`, without curtains (input on at once).
    CleanPageLayer* openClean(int key, bool foundBefore = false)
    {
        dunedig::GameManager::sharedInstance().setKey(key);
        dunedig::GameManager::sharedInstance().setOggettoFounded(foundBefore);
        game().run(dunedig::SceneCatalogue::getScene(dunedig::SCENE_CLEAN, false));
        game().frames(1);
        return clean();
    }

    CleanPageLayer* clean() const { return dynamic_cast<CleanPageLayer*>(runningPage()); }

    /// Where the middle of `node` is drawn, in window pixels.
    static engine::Point2 centreOf(const engine::Node* node)
    {
        const engine::Size2& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    }

    /// The middles of the page's pieces, in piece order.
    std::vector<engine::Point2> pieceCentres() const
    {
        std::vector<engine::Point2> centres;
        for (const dunedig::VORLA_TouchObjectShadow* piece : clean()->getPieces()) centres.push_back(centreOf(piece));
        return centres;
    }

    /// One move of finger `id` to `at`, nudged a pixel either way so that every move is one.
    void strokeAt(int id, engine::Point2 at)
    {
        nudge_ = -nudge_;
        game().touchMove(id, at + engine::Point2{nudge_, 0.f});
    }

    /// Finger 0 goes down on the first of `points` and strokes them in turn, one stroke
    /// every 0.35 s (each after the last fade), until the current tool is finished; then
    /// it lifts. The number of strokes it took.
    int clearLayer(const std::vector<engine::Point2>& points)
    {
        const int tool = clean()->getCurrentToolTag();
        game().touchDown(0, points[0]);
        int strokes = 1;
        game().step(kStrokeGap);
        while (clean()->getCurrentToolTag() == tool && strokes < 200) {
            strokeAt(0, points[strokes % points.size()]);
            ++strokes;
            game().step(kStrokeGap);
        }
        game().touchUp(0);
        game().frames(1);
        return strokes;
    }

    /// Clears the current layer and waits for the next tool's icon to land.
    void clearLayerAndWait(const std::vector<engine::Point2>& points)
    {
        clearLayer(points);
        game().step(CleanPageLayer::kIconWaitSeconds + CleanPageLayer::kIconFlightSeconds + 0.05);
    }

    /// Particle systems on the page now.
    int particleSystems() const
    {
        int count = 0;
        for (const engine::Node* child : clean()->getChildren()) {
            if (dynamic_cast<const engine::ParticleSystem*>(child)) ++count;
        }
        return count;
    }

    int playCount(const std::string& file) const { return static_cast<int>(plays(file).size()); }

    /// The files started since the audio log was last cleared, in order.
    std::vector<std::string> played() const
    {
        std::vector<std::string> files;
        for (const engine::RecordedAudioCall& call : game_->audio().log()) {
            if (call.op == "play") files.push_back(std::filesystem::path(call.path).filename().string());
        }
        return files;
    }

    dunedig::VORLA_PauseBox* pausePanel() const
    {
        return dynamic_cast<dunedig::VORLA_PauseBox*>(clean()->getChildByTag(dunedig::kPausePanelTag));
    }

    /// Longer than a stain's fade, shorter than two.
    static constexpr double kStrokeGap = 0.35;

private:
    testsupport::TempDir assets_;
    float nudge_ = 1.f;
};

}  // namespace cleantest
