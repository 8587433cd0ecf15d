#pragma once
// Pages of the tests' own, served by a catalogue of the tests' own: page kinds
// 1 (the main page), 2 and 3 exist; kind 4 fails its initialisation, which gives
// no scene, as a kind that names no page does. Each page starts a change of page when touched (kind `next`,
// leaving by `leaveWith`) and counts what reached it.

#include <functional>
#include <string>

#include "engine/input/Touch.h"
#include "framework/layers/PageCatalogue.h"
#include "framework/layers/VORLA_PageLayer.h"

namespace layertest {

struct PageLog {
    int backgrounds = 0;
    int foregrounds = 0;
    int backClicks = 0;
};

class TestPage : public dunedig::VORLA_PageLayer {
public:
    static TestPage* create(int kind, PageLog* log)
    {
        auto* page = new TestPage();
        if (!page->init(kind, log)) {
            page->release();
            return nullptr;
        }
        page->autorelease();
        return page;
    }
    bool init(int kind, PageLog* log)
    {
        if (kind == kFailingKind || !VORLA_PageLayer::init()) return false;
        kind_ = kind;
        log_ = log;
        enableSingleTouch(dunedig::kDispatchSceneGraph);
        return true;
    }
    static constexpr int kMainKind = 1;
    static constexpr int kFailingKind = 4;

    int kind() const { return kind_; }
    std::string getPageClassName() const override { return "TestPage" + std::to_string(kind_); }

    /// What a touch on this page does.
    int next = 2;
    dunedig::TransitionTypes leaveWith = dunedig::TRANSITION_CURTAINS;
    int touches = 0;

    void onEnterBackground(engine::Ref*) override { ++log_->backgrounds; }
    void onEnterForeground(engine::Ref*) override { ++log_->foregrounds; }
    void onBtnBackClick(engine::Ref* sender) override
    {
        ++log_->backClicks;
        VORLA_PageLayer::onBtnBackClick(sender);
    }

protected:
    bool onTouchBegan(engine::Touch*, engine::Event*) override
    {
        ++touches;
        runScene(next, true, leaveWith);
        return true;
    }

private:
    int kind_ = 0;
    PageLog* log_ = nullptr;
};

/// A scene holding a TestPage of `kind` with its curtain flag; null when there is none.
inline engine::Scene* testScene(int kind, bool curtains, PageLog* log)
{
    if (kind < 1 || kind > TestPage::kFailingKind) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    TestPage* page = TestPage::create(kind, log);
    if (!page) return nullptr;
    page->setEnablePageLayerAnimationOnEnter(curtains);
    scene->addChild(page);
    return scene;
}

inline void installTestCatalogue(PageLog* log)
{
    dunedig::installPageCatalogue([log](int kind, bool curtains) { return testScene(kind, curtains, log); },
                                  TestPage::kMainKind);
}

}  // namespace layertest
