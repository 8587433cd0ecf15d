#pragma once
// A stand-in for a page that is not built yet: it names the page it stands for and
// offers the ways out that page will have, so the road from the main menu through a
// site and back can be walked (and tested) before the real pages exist.
//
// Buttons: back (top left) where the page's back button leads; forward (bottom
// right) where its forward control leads; on the entrance, dig, cleaning and puzzle
// stand-ins "complete" records the current site's find as the puzzle page will. The
// back key acts as the back button, and quits on the main menu's stand-in.

#include <string>

#include "framework/layers/VORLA_PageLayer.h"
#include "game/SceneCatalogue.h"

namespace engine {
class Label;
}

namespace dunedig {

class PlainButton;

class PlaceholderPageLayer : public VORLA_PageLayer {
public:
    /// Autoreleased; null when `type` names no page or the engine layer fails.
    static PlaceholderPageLayer* create(SceneTypes type);
    bool init(SceneTypes type);

    SceneTypes getStandsFor() const { return type_; }
    /// The page class this one stands for; the trace reports the page under this name.
    std::string getPageClassName() const override;

    /// Where the back button leads, or -1 when the page has none (the main menu).
    static int backTarget(SceneTypes type);
    /// Where the forward button leads, or -1 when the page has none (the puzzle page).
    /// The map's forward button opens its next site, whose entrance page depends on the key.
    static int forwardTarget(SceneTypes type);
    /// The entrance page of a site key: 1, 5, 9, 13 pyramid; 2, 6, 10, 14 sphinx;
    /// 3, 7, 11 ground; 4, 8, 12 mountain (and so on, every fourth key).
    static SceneTypes entrancePageForKey(int key);

    /// Null when the page has no such button.
    PlainButton* getBackButton() const { return backButton_; }
    PlainButton* getForwardButton() const { return forwardButton_; }
    PlainButton* getCompleteButton() const { return completeButton_; }

    void onBtnBackClick(engine::Ref* sender) override;
    void onBtnForwardClick(engine::Ref* sender);
    void onBtnCompleteClick(engine::Ref* sender);

protected:
    void describeForTrace(nlohmann::json& fields) const override;

private:
    void addButtons();
    void showStatus(const std::string& text);

    SceneTypes type_ = SCENE_GAME_SELECTOR;
    PlainButton* backButton_ = nullptr;  // children of the page
    PlainButton* forwardButton_ = nullptr;
    PlainButton* completeButton_ = nullptr;
    engine::Label* status_ = nullptr;
};

}  // namespace dunedig
