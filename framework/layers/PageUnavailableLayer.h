#pragma once
// What a page change shows when the next page cannot be built (its initialisation
// failed, say for a missing picture, or no page has that scene value): a plain page
// that says so, with input on once it has opened and a back button (and the back
// key) to the main menu, instead of a blank screen that accepts nothing.

#include <string>

#include "framework/layers/VORLA_PageLayer.h"

namespace dunedig {

class PageUnavailableLayer : public VORLA_PageLayer {
public:
    /// Autoreleased; null only when the engine layer fails. `pageName` names the page
    /// that could not be opened, `sceneType` its scene value.
    static PageUnavailableLayer* create(int sceneType, const std::string& pageName);
    bool init(int sceneType, const std::string& pageName);

    int getFailedSceneType() const { return sceneType_; }
    const std::string& getFailedPageName() const { return pageName_; }
    /// The back button (a picture, or a box when even that is missing).
    engine::Node* getBackButton() const { return backButton_; }

protected:
    void describeForTrace(nlohmann::json& fields) const override;

private:
    int sceneType_ = -1;
    std::string pageName_;
    engine::Node* backButton_ = nullptr;  // a child
};

/// A new scene holding a PageUnavailableLayer whose curtains open when `curtainsOnEnter`;
/// autoreleased; null only when not even that page can be made.
engine::Scene* unavailablePageScene(int sceneType, const std::string& pageName, bool curtainsOnEnter);

}  // namespace dunedig
