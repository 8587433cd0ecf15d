#include "app/players/RunningPage.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/layers/VORLA_PageLayer.h"

namespace dunedig {

namespace {

VORLA_PageLayer* pageOf(engine::Scene* scene)
{
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* page = dynamic_cast<VORLA_PageLayer*>(child)) return page;
    }
    return nullptr;
}

}  // namespace

bool RunningPage::look(double now)
{
    engine::Scene* scene = engine::Director::hasInstance() ? engine::Director::getInstance()->getRunningScene() : nullptr;
    VORLA_PageLayer* page = pageOf(scene);
    // Every page comes in a scene of its own: the pair (and the name) tell it from the last.
    const std::string name = page ? page->getPageClassName() : std::string();
    if (page == page_ && scene == scene_ && name == name_) return false;
    page_ = page;
    scene_ = scene;
    name_ = name;
    since_ = now;
    if (page) ++number_;
    return true;
}

nlohmann::json RunningPage::describe() const { return page_ ? page_->describe() : nlohmann::json(nullptr); }

bool RunningPage::inputOn() { return VORLA_PageLayer::isApplicationInputEnabled(); }

}  // namespace dunedig
