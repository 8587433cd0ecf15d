#pragma once
// The parental gate: a panel that asks for the sum of two numbers from 1 to 4
// and offers the nine number buttons. The right number, tapped as the only press
// since the question appeared, calls the unlock selector and closes the gate.
// Anything else shakes the panel and asks again; after three wrong answers the
// gate closes without unlocking.
//
// A number counts wherever the finger is lifted (a small child's or an adult's
// finger slips off the button), and while the panel moves (sliding or shaking)
// the numbers do nothing at all: neither a press nor a release made then counts,
// and a press is forgotten whole when either of its halves fell in a movement.

#include "engine/base/RefPtr.h"
#include "framework/base/Selector.h"
#include "framework/widgets/VORLA_PanelLayer.h"

namespace engine {
class Sprite;
}

namespace dunedig {

class VORLA_Button;
class VORLA_LabelTTF;

class VORLA_KidsControlPopUp : public VORLA_PanelLayer {
public:
    static constexpr int kAttempts = 3;
    /// Tag of the shake on the panel node.
    static constexpr int kShakeActionTag = 8239;
    static constexpr float kQuestionFontSize = 120.f;
    static constexpr float kTitleFontSize = 36.f;

    /// Autoreleased; null when a picture or the font cannot be loaded. `simplified` asks
    /// for a simpler variant that this game does not have: the gate is the same.
    static VORLA_KidsControlPopUp* create(bool simplified);
    bool init(bool simplified);

    /// Called with the gate as sender when the right answer is given. The target is kept
    /// alive while the gate is on stage: the gated button that opened it is no ancestor of
    /// the gate and may go first.
    void setPlayButtonPressedSelector(engine::Ref* target, SelectorCallback callback);

    /// Pressed selector of every number button.
    void btnPressed(engine::Ref* sender);
    /// Release selector of every number button (the sender's tag is its number).
    void btnRelease(engine::Ref* sender);
    /// The end of a shake: one attempt fewer, then a new question or the close.
    void endVibration();
    /// Closing without the right answer gives the page beneath its back key again.
    void runCloseAnimationAndRemove() override;
    /// Lets go of the unlock target, so that a target above the gate cannot keep it alive.
    void cleanup() override;

    int getAnswer() const { return answer_; }
    int getAttemptsLeft() const { return attemptsLeft_; }
    int getPressCount() const { return pressCount_; }
    bool getUnlocked() const { return unlocked_; }
    bool getSimplified() const { return simplified_; }
    VORLA_LabelTTF* getQuestionLabel() const { return questionLabel_; }
    VORLA_LabelTTF* getTitleLabel() const { return title_; }
    engine::Sprite* getSumBackground() const { return sumBackground_; }
    /// The button of number `n` (1 to 9), or null.
    VORLA_Button* getNumberButton(int n) const;
    VORLA_Button* getCloseButton() const { return closeButton_; }
    engine::Sprite* getPanelSprite() const { return panelSprite_; }

    /// Draws a new question (rand() twice) and shows it.
    void newQuestion();

private:
    void shake();
    bool isPanelMoving() const;

    /// What became of the press now down on each number button (index n - 1).
    enum class PressFate { None, Counted, Ignored };

    Selector unlockSelector_;
    engine::RefPtr<engine::Ref> unlockTarget_;
    int answer_ = 0;
    int attemptsLeft_ = kAttempts;
    int pressCount_ = 0;
    bool unlocked_ = false;
    bool simplified_ = false;
    engine::Sprite* panelSprite_ = nullptr;  // children of the layer and the panel
    engine::Sprite* sumBackground_ = nullptr;
    VORLA_LabelTTF* questionLabel_ = nullptr;
    VORLA_LabelTTF* title_ = nullptr;
    VORLA_Button* numberButtons_[9] = {};
    PressFate pressFates_[9] = {};
    VORLA_Button* closeButton_ = nullptr;
};

}  // namespace dunedig
