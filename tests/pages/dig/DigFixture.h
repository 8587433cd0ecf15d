#pragma once
// The dig page running on a headless GL context on the virtual clock, reached through
// the scene catalogue (the game's page table), with helpers that tap where things are
// drawn, in window pixels, and a way to run it on a changed copy of the asset pack.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "game/GameManager.h"
#include "game/SceneCatalogue.h"
#include "pages/PageTable.h"
#include "pages/dig/DigPageLayer.h"
#include "tests/framework/layers/PageFixture.h"
#include "tests/support/TestPaths.h"

/// The asset pack as links, file by file, less the files left out and with files added:
/// a damaged or changed pack without copying the real one.
class PackVariant {
public:
    /// `leaveOut`: paths inside the pack ("images/6_1.png") that the variant lacks.
    explicit PackVariant(const std::set<std::string>& leaveOut = {})
    {
        namespace fs = std::filesystem;
        const fs::path pack = DUNEDIG_ASSETS_DIR;
        for (const auto& entry : fs::recursive_directory_iterator(pack)) {
            const fs::path relative = fs::relative(entry.path(), pack);
            if (entry.is_directory()) {
                fs::create_directories(root() / relative);
            } else if (!leaveOut.count(relative.generic_string())) {
                fs::create_symlink(entry.path(), root() / relative);
            }
        }
    }

    /// `relative` becomes a link to the pack's `existing` (both paths inside the pack).
    void linkAs(const std::string& relative, const std::string& existing)
    {
        std::filesystem::remove(root() / relative);
        std::filesystem::create_symlink(std::filesystem::path(DUNEDIG_ASSETS_DIR) / existing, root() / relative);
    }
    /// `relative` becomes a file holding `text`.
    void write(const std::string& relative, const std::string& text)
    {
        std::filesystem::remove(root() / relative);
        std::ofstream(root() / relative, std::ios::binary) << text;
    }

    std::filesystem::path root() const { return dir_.path() / "assets"; }

private:
    testsupport::TempDir dir_;
};

class DigFixture : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dunedig::installPageTable();
        dunedig::SceneCatalogue::setPageFactory(dunedig::SCENE_DIG, &dunedig::DigPageLayer::createPage);
    }

    /// The game reads its assets from `pack` from now on.
    static void usePack(const PackVariant& pack) { engine::FileUtils::getInstance().setAssetRoot(pack.root().string()); }

    /// Runs the catalogue's page `type` (curtains off) until its actions have taken a step.
    dunedig::VORLA_PageLayer* open(dunedig::SceneTypes type)
    {
        game().run(dunedig::SceneCatalogue::getScene(type, false));
        game().frames(2);
        return runningPage();
    }

    /// Opens the dig page of site `key` (curtains off, so it takes input at once), as the
    /// map leaves it: `completedBefore` when the site's find had been completed.
    dunedig::DigPageLayer* openDig(int key, bool completedBefore = false)
    {
        dunedig::GameManager& manager = dunedig::GameManager::sharedInstance();
        manager.setKey(key);
        manager.setOggettoFounded(completedBefore);
        open(dunedig::SCENE_DIG);
        return dig();
    }

    /// The same with the creatures kept away, so only the taps of the test make sounds.
    dunedig::DigPageLayer* openQuietDig(int key, bool completedBefore = false)
    {
        dunedig::DigPageLayer* page = openDig(key, completedBefore);
        if (page) page->getCreatures().stopAppearance();
        return page;
    }

    dunedig::DigPageLayer* dig() const { return dynamic_cast<dunedig::DigPageLayer*>(runningPage()); }

    /// Where the middle of `node` is drawn, in window pixels.
    static engine::Point2 centreOf(const engine::Node* node)
    {
        const engine::Size2& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    }
    static engine::Point2 moundOf(const dunedig::CunettaObj* trench) { return centreOf(trench->getTerra()); }

    /// A finger down and up at `at` within one frame, then `gap` seconds of game time.
    void tapThenWait(engine::Point2 at, double gap)
    {
        game().touchDown(0, at);
        game().touchUp(0);
        game().step(gap);
    }
    /// A tap on the trench's mound, then long enough for the pickaxe to be back.
    void digOnce(const dunedig::CunettaObj* trench) { tapThenWait(moundOf(trench), 0.34); }
    /// Taps `trench` until it is dug out; the number of taps it took (at most `limit`).
    int digOut(dunedig::CunettaObj* trench, int limit = 20)
    {
        int taps = 0;
        while (!trench->getLocked() && taps < limit) {
            digOnce(trench);
            ++taps;
        }
        return taps;
    }

    int playCount(const std::string& file) const { return static_cast<int>(plays(file).size()); }
    /// Digging sounds ("dig1.mp3" and "dig2.mp3") played so far.
    int digSounds() const { return playCount("/dig1.mp3") + playCount("/dig2.mp3"); }

    /// The particle bursts on the page now.
    int bursts() const
    {
        int count = 0;
        for (engine::Node* child : dig()->getChildren()) count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return count;
    }
};
