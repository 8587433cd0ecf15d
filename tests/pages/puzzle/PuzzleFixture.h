#pragma once
// The headless game with real GL and the page table (the real puzzle page behind
// SCENE_BONES), a fresh writable directory and helpers: pictures made in the test and put
// in the texture cache under a name a test catalogue can use, the sounds played, the
// running page, and the progress file as the map leaves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "game/GameManager.h"
#include "game/PawnPosition.h"
#include "game/SceneCatalogue.h"
#include "game/SiteList.h"
#include "pages/PageTable.h"
#include "tests/support/GlGameTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"

namespace puzzletest {

/// The pack's progress file with the sites of `found` keys completed.
inline std::string progressWith(const std::vector<int>& found)
{
    std::string text = "<?xml version=\"1.0\"?>\n<oggetti>\n";
    for (int key = 1; key <= 14; ++key) {
        const bool done = std::find(found.begin(), found.end(), key) != found.end();
        text += "\t<obj id=\"" + std::to_string(key) + "\" found=\"" + (done ? "1" : "0") + "\" />\n";
    }
    return text + "</oggetti>\n";
}

inline std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class PuzzleTest : public testsupport::GlGameTest {
protected:
    void SetUp() override { start({1024.f, 768.f}); }

    void TearDown() override
    {
        stopGame();
        dunedig::SceneCatalogue::clear();
        dunedig::resetLocalizedStringsForTesting();
    }

    /// A fresh game in a window of `window` pixels with the page table installed.
    void start(engine::Size2 window, const std::string& assets = DUNEDIG_ASSETS_DIR)
    {
        startGame(window, 1, assets);
        if (IsSkipped() || HasFatalFailure()) return;
        dunedig::GameManager::resetForTesting();
        dunedig::VORLA_AudioEngine::sharedInstance()->resetForTesting();
        dunedig::resetLocalizedStringsForTesting();
        dunedig::installPageTable();
    }

    /// A picture of one colour under `name` in the texture cache, for test catalogues.
    void picture(const std::string& name, int width, int height, engine::Pixel4 colour = testsupport::kRed)
    {
        const engine::Image image = testsupport::imageOf(width, height, [&](int, int) { return colour; });
        ASSERT_NE(harness->director().getTextureCache()->addImage(image, name), nullptr);
    }

    /// An empty running scene to put nodes in.
    engine::Scene* emptyScene()
    {
        engine::Scene* scene = engine::Scene::create();
        harness->run(scene);
        harness->frames(1);
        return scene;
    }

    /// The map's way into a site, as a trench tap leaves GameManager: the progress file with
    /// `found` completed, the pawn at `pawn`, and the site `key` opened.
    void siteOpened(int key, const std::vector<int>& found, int pawn)
    {
        std::ofstream(harness->dataDir() / "found_file.xml") << progressWith(found);
        dunedig::storePawnPosition(pawn);
        dunedig::SiteList sites = dunedig::loadPositions();
        for (dunedig::MapPositionObj& site : sites) {
            site.setFound(std::find(found.begin(), found.end(), site.getKey()) != found.end());
        }
        dunedig::GameManager::sharedInstance().openSite(key, sites, pawn);
    }

    /// Runs the catalogue's page `type` (curtains off, so input is on at once).
    dunedig::VORLA_PageLayer* open(dunedig::SceneTypes type)
    {
        harness->run(dunedig::GameManager::getScene(type, false));
        harness->frames(1);
        return page();
    }

    dunedig::VORLA_PageLayer* page() const
    {
        engine::Scene* scene = harness->runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<dunedig::VORLA_PageLayer*>(child)) return found;
        }
        return nullptr;
    }

    /// Files played since the log was last cleared, in order.
    std::vector<std::string> played() const
    {
        std::vector<std::string> files;
        for (const engine::RecordedAudioCall& call : harness->audio().log()) {
            if (call.op == "play") files.push_back(std::filesystem::path(call.path).filename().string());
        }
        return files;
    }

    int timesPlayed(const std::string& file) const
    {
        const std::vector<std::string> all = played();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }

    std::string progressFile() const { return slurp(harness->dataDir() / "found_file.xml"); }

    /// An asset root that is the pack with some files replaced: `files` maps paths inside
    /// the pack ("data/imageData.xml") to their new text. Everything else links to the pack.
    std::string packWith(const std::map<std::string, std::string>& files)
    {
        namespace fs = std::filesystem;
        const fs::path pack = DUNEDIG_ASSETS_DIR;
        const fs::path root = packDir.path() / "pack";
        fs::create_directories(root);
        for (const fs::directory_entry& folder : fs::directory_iterator(pack)) {
            const fs::path name = folder.path().filename();
            const bool touched = std::any_of(files.begin(), files.end(), [&](const auto& file) {
                return fs::path(file.first).begin()->string() == name.string();
            });
            if (!touched || !folder.is_directory()) {
                fs::create_directory_symlink(folder.path(), root / name);
                continue;
            }
            fs::create_directories(root / name);
            for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
                if (!files.count((name / entry.path().filename()).string())) {
                    fs::create_symlink(entry.path(), root / name / entry.path().filename());
                }
            }
        }
        for (const auto& [path, text] : files) std::ofstream(root / path, std::ios::binary) << text;
        return root.string();
    }

    testsupport::TempDir packDir;
};

}  // namespace puzzletest
