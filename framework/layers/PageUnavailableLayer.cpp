#include "framework/layers/PageUnavailableLayer.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "framework/layers/PlainButton.h"

namespace dunedig {

namespace {
constexpr const char* kFont = "Trebuchet MS Bold.ttf";
const engine::Color3 kSand{233, 205, 150};
const engine::Color3 kTerracotta{176, 84, 52};
const engine::Color3 kInk{70, 40, 25};
}  // namespace

PageUnavailableLayer* PageUnavailableLayer::create(int sceneType, const std::string& pageName)
{
    return engine::createAutoreleased<PageUnavailableLayer>(sceneType, pageName);
}

bool PageUnavailableLayer::init(int sceneType, const std::string& pageName)
{
    if (!VORLA_PageLayer::init()) return false;
    sceneType_ = sceneType;
    pageName_ = pageName;
    const engine::Size2 screen = getScreenSize();
    const float H = screen.height;

    // Nothing here may depend on a picture: this page stands in when pictures fail.
    if (auto* background = engine::LayerColor::create(kSand, 255)) addChild(background, 0);
    if (auto* title = engine::Label::create("This page could not be opened.", kFont, H * 0.06f,
                                            {screen.width * 0.9f, 0.f})) {
        title->setTextColor(kInk);
        title->setPosition(screen.width / 2.f, H * 0.58f);
        addChild(title, 1);
    }
    if (auto* detail = engine::Label::create(pageName + " - back to the main menu", kFont, H * 0.035f,
                                             {screen.width * 0.9f, 0.f})) {
        detail->setTextColor(kInk);
        detail->setPosition(screen.width / 2.f, H * 0.47f);
        addChild(detail, 1);
    }
    const engine::Size2 box{H * 0.16f, H * 0.16f};
    auto* back = PlainButton::create("btn_back.png", "", box, kTerracotta, [this] { onBtnBackClick(this); });
    if (back) {
        const float scale = back->hasPicture() ? H * 0.16f / back->getContentSize().height : 1.f;
        back->setScale(scale);
        const engine::Size2 shown = back->getContentSize() * scale;
        back->setPosition(H / 100.f + shown.width / 2.f, H - H / 100.f - shown.height / 2.f);
        addChild(back, 2);
        backButton_ = back;
    }
    return true;
}

void PageUnavailableLayer::describeForTrace(nlohmann::json& fields) const
{
    fields["unavailable"] = pageName_;
    fields["scene"] = sceneType_;
}

engine::Scene* unavailablePageScene(int sceneType, const std::string& pageName, bool curtainsOnEnter)
{
    engine::Scene* scene = engine::Scene::create();
    PageUnavailableLayer* page = scene ? PageUnavailableLayer::create(sceneType, pageName) : nullptr;
    if (!page) return nullptr;
    page->setEnablePageLayerAnimationOnEnter(curtainsOnEnter);
    scene->addChild(page);
    return scene;
}

}  // namespace dunedig
