#pragma once
// A headless game on the virtual clock with the real entrance pages in the catalogue
// (and the pages they lead to), the asset pack, a real GL context and an open
// trace; helpers to open an entrance page, aim at its blocks and hole, and read what
// was played.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/input/Touch.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "game/GameManager.h"
#include "pages/PageTable.h"
#include "pages/entrance/BloccoPietraObj.h"
#include "pages/entrance/FindEntrance.h"
#include "tests/framework/layers/PageFixture.h"

namespace entrancetest {

class EntranceFixture : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dunedig::installPageTable();
    }

    /// Opens the catalogue's page `type` for site `key` (curtains off, so input is on at
    /// once) and returns it as an entrance page; `siteFound` as the map would set it.
    dunedig::FindEntrance* open(dunedig::SceneTypes type, int key = 1, bool siteFound = false)
    {
        dunedig::GameManager& game = dunedig::GameManager::sharedInstance();
        game.setKey(key);
        game.setOggettoFounded(siteFound);
        this->game().run(dunedig::GameManager::getScene(type, false));
        this->game().frames(1);
        this->game().audio().clearLog();
        return dynamic_cast<dunedig::FindEntrance*>(runningPage());
    }

    /// The middle of `node`'s content in window pixels.
    static engine::Point2 middleOf(const engine::Node& node)
    {
        const engine::Size2 size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    }

    /// A point on `block`'s picture that no other standing block's picture covers, or the
    /// middle of its picture when there is none.
    static engine::Point2 clearPointOf(dunedig::FindEntrance* page, dunedig::BloccoPietraObj* block)
    {
        dunedig::VORLA_TouchObject* sprite = block->getSprite();
        const engine::Size2 size = sprite->getContentSize();
        for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                const engine::Point2 p = sprite->convertToWorldSpace({size.width * fx, size.height * fy});
                bool covered = false;
                for (dunedig::BloccoPietraObj* other : page->getBlocks()) {
                    if (other != block && other->getSprite()->containsTouchLocation(p)) covered = true;
                }
                if (!covered) return p;
            }
        }
        return middleOf(*sprite);
    }

    /// A tap, then enough time for the pickaxe to be ready again.
    void tapAndWait(engine::Point2 at, double seconds = 0.4)
    {
        game().tap(at);
        game().step(seconds - 2 * game().frameInterval());
    }

    /// File names played since the log was last cleared, in order; clears it.
    std::vector<std::string> takeSounds()
    {
        std::vector<std::string> names;
        for (const engine::RecordedAudioCall& call : game().audio().log()) {
            if (call.op == "play") names.push_back(std::filesystem::path(call.path).filename().string());
        }
        game().audio().clearLog();
        return names;
    }

    static int count(const std::vector<std::string>& sounds, const std::string& file)
    {
        int n = 0;
        for (const std::string& s : sounds) n += s == file;
        return n;
    }
};

}  // namespace entrancetest
