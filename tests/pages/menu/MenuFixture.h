#pragma once
// The main menu running on a headless GL context on the virtual clock, reached
// through the scene catalogue (the program's pages everywhere else), with helpers
// that touch nodes where they are drawn, in window pixels.

#include <string>

#include "engine/scene/Node.h"
#include "game/SceneCatalogue.h"
#include "pages/menu/GameSelectorPageLayer.h"
#include "pages/PageTable.h"
#include "tests/framework/layers/PageFixture.h"

class MenuFixture : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dunedig::installPageTable();
        dunedig::SceneCatalogue::setPageFactory(dunedig::SCENE_GAME_SELECTOR, []() -> dunedig::VORLA_PageLayer* {
            return dunedig::GameSelectorPageLayer::create();
        });
    }

    /// Runs the main menu without curtains: it takes input from its first frame.
    dunedig::GameSelectorPageLayer* openMenu()
    {
        game().run(dunedig::SceneCatalogue::getScene(dunedig::SCENE_GAME_SELECTOR, false));
        game().frames(1);
        return menu();
    }

    dunedig::GameSelectorPageLayer* menu() const { return dynamic_cast<dunedig::GameSelectorPageLayer*>(runningPage()); }

    /// Where the middle of `node` is drawn, in window pixels.
    static engine::Point2 centreOf(const engine::Node* node)
    {
        const engine::Size2& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    }
    void tapNode(const engine::Node* node) { game().tap(centreOf(node)); }

    int playCount(const std::string& file) const { return static_cast<int>(plays(file).size()); }
};
