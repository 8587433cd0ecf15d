#pragma once
// The parents' page: a sliding panel with a scrolling column of cells. This game
// has one cell, the settings: the sound-effect and music switches and the reset
// of the expedition (after a confirmation). Switch changes are stored at once;
// the reset deletes the progress file, which the map recreates empty.
//
// Modal like every panel: it takes every touch and the back key, which closes it.
// Drags on the page scroll the column (its switches and buttons take their own).

#include "framework/base/Selector.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/widgets/VORLA_PanelLayer.h"

namespace engine {
class NinePatchSprite;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

namespace dunedig {

class VORLA_Button;
class VORLA_CheckBox;
class VORLA_MessageBox;

class VORLA_InfoLayer : public VORLA_PanelLayer {
public:
    /// The settings cell shrinks to fit its view, down to the scale at which its texts reach
    /// the smallest a text may shrink to; a cell that still does not fit scrolls.
    static constexpr float kMinimumCellScale = VORLA_LabelTTF::kSmallestTextShare;
    /// z-order of the reset confirmation on this page.
    static constexpr int kMessageBoxZOrder = 103;
    static constexpr const char* kMusicFile = "maintheme2.mp3";
    /// bool, default true: the settings cell offers the reset. Never written by the game.
    static constexpr const char* kResetEnabledKey = "INFORESET_ENABLED";

    /// Autoreleased; null when the background or a picture of the settings cell cannot be loaded.
    static VORLA_InfoLayer* create();
    bool init() override;
    ~VORLA_InfoLayer() override;

    /// Builds the settings cell (origin at its lower-left corner); null when a picture or
    /// a font is missing.
    engine::Node* createPanelSettings();

    void buttonResetClick(engine::Ref* sender);
    /// The reset confirmed: the progress file goes, then the reset selector runs.
    void messageBox_ResetMap_result(engine::Ref* sender);
    void switchEffettiSonoriChanged(engine::Ref* sender);
    void switchMusicaChanged(engine::Ref* sender);

    /// Called after a confirmed reset; not retained.
    void setSelectorButtonResetMapClicked(engine::Ref* target, SelectorCallback callback);

    engine::ScrollView* getScrollView() const { return scrollView_; }
    VORLA_CheckBox* getSoundSwitch() const { return soundSwitch_; }
    VORLA_CheckBox* getMusicSwitch() const { return musicSwitch_; }
    /// Null when "INFORESET_ENABLED" is false.
    VORLA_Button* getResetButton() const { return resetButton_; }
    VORLA_Button* getCloseButton() const { return closeButton_; }
    /// The open reset confirmation, or null.
    VORLA_MessageBox* getResetBox() const;
    engine::Node* getSettingsCell() const { return settingsCell_; }
    float getSmallTextSize() const { return smallTextSize_; }
    float getLargeTextSize() const { return largeTextSize_; }
    float getCellMargin() const { return cellMargin_; }
    float getCellSpacing() const { return cellSpacing_; }

protected:
    // Touches that no switch or button took scroll the column.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    Selector resetSelector_;
    engine::ScrollView* scrollView_ = nullptr;  // descendants of the layer
    engine::Node* settingsCell_ = nullptr;
    VORLA_CheckBox* soundSwitch_ = nullptr;
    VORLA_CheckBox* musicSwitch_ = nullptr;
    VORLA_Button* resetButton_ = nullptr;
    VORLA_Button* closeButton_ = nullptr;
    float smallTextSize_ = 0.f;
    float largeTextSize_ = 0.f;
    float cellMargin_ = 0.f;
    float cellSpacing_ = 0.f;
};

}  // namespace dunedig
