#pragma once
// The modal yes/no box: a message on a stretchable card that slides up from below
// the screen with a "boing", over a grey veil, and slides away when answered.
//
// While on stage it takes every touch and the back key from the page beneath
// (see ModalStage); the touch in progress on the page is silenced. The caller adds
// it to its page (the main menu at z 103); it removes itself when it has closed.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "framework/base/Selector.h"
#include "framework/layers/VORLA_Layer.h"
#include "framework/widgets/ModalStage.h"
#include "framework/widgets/ModalTouchPriority.h"

namespace engine {
class NinePatchSprite;
}  // namespace engine

namespace dunedig {

class VORLA_Button;
class VORLA_LabelTTF;

class VORLA_MessageBox : public VORLA_Layer, public ModalLayerMarker {
public:
    static constexpr int kTag = 8416;
    static constexpr float kFontSize = 36.f;
    static constexpr const char* kVeilImage = "ui_bckgrayalpha.png";
    static constexpr const char* kSlideSound = "boing.mp3";

    /// `widthPercent`: the card's width in per cent of the screen width. `yesImage` and
    /// `noImage` are button pictures (null: no such button; a no button needs a yes
    /// button). Autoreleased; null when the background, a named button picture or the
    /// message's font cannot be loaded.
    static VORLA_MessageBox* create(const std::string& message, const char* background, float widthPercent,
                                    const char* yesImage, const char* noImage);
    /// As above with the text's centre at `textXPercent`, `textYPercent` of the card.
    static VORLA_MessageBox* create(const std::string& message, const char* background, float widthPercent,
                                    float textXPercent, float textYPercent, const char* yesImage,
                                    const char* noImage);

    bool init(const std::string& message, const char* background, float widthPercent, float textXPercent,
              float textYPercent, const char* yesImage, const char* noImage);

    /// Reactions; targets are not retained. Yes and no run before the box closes; the
    /// close selector runs as the closing starts, whatever closed it.
    void setYesButtonPressedSelector(engine::Ref* target, SelectorCallback callback);
    void setNoButtonPressedSelector(engine::Ref* target, SelectorCallback callback);
    void setClosePanelSelector(engine::Ref* target, SelectorCallback callback);
    /// True: the back key answers "no" (ignored while the card moves).
    void setManageKeyBack(bool manage) { manageKeyBack_ = manage; }
    bool getManageKeyBack() const { return manageKeyBack_; }
    /// Replaces the message's text (the card keeps its size).
    void setMessage(const std::string& message);

    void onBtnYesClick(engine::Ref* sender);
    void onBtnNoClick(engine::Ref* sender);
    /// Buttons off, "boing", the card slides down, then the box leaves its parent.
    void runCloseAnimationAndRemove();

    /// The card slides in or out.
    bool isMoving() const;
    bool isClosing() const { return closing_; }
    bool getClosePanelNeeded() const { return closePanelNeeded_; }

    engine::NinePatchSprite* getBox() const { return box_; }
    VORLA_LabelTTF* getLabel() const { return label_; }
    VORLA_Button* getYesButton() const { return yesButton_; }
    VORLA_Button* getNoButton() const { return noButton_; }
    engine::Point2 getShownPosition() const { return shownPosition_; }
    engine::Point2 getHiddenPosition() const { return hiddenPosition_; }
    /// Fixed priority of the box's listener while on stage; its buttons sit one before it.
    int getModalTouchPriority() const { return modal_.layerPriority(); }

    void onEnter() override;
    void onExit() override;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    Selector yesSelector_;
    Selector noSelector_;
    Selector closeSelector_;
    std::string backgroundImage_;
    std::string yesImage_;
    std::string noImage_;
    std::string message_;
    float widthPercent_ = 0.f;
    float textXPercent_ = 50.f;
    float textYPercent_ = 50.f;
    engine::NinePatchSprite* box_ = nullptr;  // children of the layer
    engine::Size2 boxSize_;
    VORLA_LabelTTF* label_ = nullptr;
    VORLA_Button* yesButton_ = nullptr;
    VORLA_Button* noButton_ = nullptr;
    engine::Point2 shownPosition_;
    engine::Point2 hiddenPosition_;
    bool closePanelNeeded_ = false;
    bool manageKeyBack_ = false;

    bool closing_ = false;
    bool backPressSeen_ = false;  // the press of the back stroke reached this box
    ModalStage modal_;
};

}  // namespace dunedig
