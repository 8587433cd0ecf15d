#pragma once
// The pause panel of the activity pages: "play" goes back to the game, "back"
// leaves for the map. Both react on press; music and effects are turned down
// while it is open. VORLA_Layer::showPausePanel opens it.

#include "framework/widgets/VORLA_PanelLayer.h"

namespace dunedig {

class VORLA_Button;

class VORLA_PauseBox : public VORLA_PanelLayer {
public:
    static constexpr const char* kBackgroundImage = "pause_background.png";
    static constexpr const char* kPlayImage = "pause_btnPlay.png";
    static constexpr const char* kBackImage = "pause_btnBack.png";

    /// Autoreleased; null when one of its pictures cannot be loaded.
    static VORLA_PauseBox* create();
    bool init() override;

    /// Targets are not retained. Each runs once, before the panel closes.
    void setPlayButtonPressedSelector(engine::Ref* target, SelectorCallback callback);
    void setBackButtonPressedSelector(engine::Ref* target, SelectorCallback callback);
    /// Kept for pages that offer a replay; this panel has no replay button.
    void setReplayButtonPressedSelector(engine::Ref* target, SelectorCallback callback);

    void onBtnPlayPressed(engine::Ref* sender);
    void onBtnBackPressed(engine::Ref* sender);

    VORLA_Button* getPlayButton() const { return playButton_; }
    VORLA_Button* getBackButton() const { return backButton_; }
    engine::Sprite* getBackground() const { return background_; }

protected:
    /// The back key plays on (not while the panel moves).
    void onKeyBack() override;

private:
    /// Both buttons off the dispatcher, `selector` called, the panel closed.
    void answer(const Selector& selector);

    Selector playSelector_;
    Selector backSelector_;
    Selector replaySelector_;
    VORLA_Button* playButton_ = nullptr;  // children of the background
    VORLA_Button* backButton_ = nullptr;
    engine::Sprite* background_ = nullptr;
};

}  // namespace dunedig
