#include "framework/widgets/VORLA_KidsControlPopUp.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "framework/text/FontRecord.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/widgets/VORLA_Button.h"

namespace dunedig {

using namespace engine;

namespace {
constexpr const char* kPanelImage = "kidscontrol_panel.png";
constexpr const char* kSumImage = "kidscontrol_sfondo_somma.png";
constexpr const char* kCloseImage = "kidscontrol_btn_close.png";
constexpr float kShakeStep = 0.08f;
constexpr float kShakeReturn = 0.1f;
constexpr unsigned kShakeRepeats = 3;
/// Share of the panel's height a number button may take (its row pitch is 0.18).
constexpr float kNumberRowFill = 0.16f;
/// Room left between the title and the sum plate, as a share of the panel's height.
constexpr float kTitleGap = 0.01f;
/// Share of the sum plate the question may cover.
constexpr float kQuestionFill = 0.9f;
// Dark on the panel's light card and on the white sum plate.
const Color3 kTitleColor{74, 44, 24};
const Color3 kQuestionColor{36, 62, 140};

/// The number of a number button, or 0 for any other sender.
int numberOf(Ref* sender)
{
    auto* button = dynamic_cast<Node*>(sender);
    const int n = button ? button->getTag() : 0;
    return n >= 1 && n <= 9 ? n : 0;
}

std::string questionText(int a, int b)
{
    char text[32];
    std::snprintf(text, sizeof text, "%i + %i =", a, b);
    return text;
}
}  // namespace

VORLA_KidsControlPopUp* VORLA_KidsControlPopUp::create(bool simplified)
{
    auto* gate = new VORLA_KidsControlPopUp();
    if (!gate->init(simplified)) {
        gate->release();
        return nullptr;
    }
    gate->autorelease();
    return gate;
}

bool VORLA_KidsControlPopUp::init(bool simplified)
{
    if (!VORLA_PanelLayer::init()) return false;
    unlocked_ = false;
    pressCount_ = 0;
    attemptsLeft_ = kAttempts;
    unlockSelector_.reset();
    unlockTarget_ = nullptr;
    simplified_ = simplified;

    Sprite* panel = Sprite::create(kPanelImage);
    if (!panel) return false;
    panelSprite_ = panel;
    const Size2 size = panel->getContentSize();
    const float pw = size.width;
    const float ph = size.height;

    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c <= 2; ++c) {
            const int n = 3 * (r - 1) + c + 1;
            const std::string file = "kidscontrol_btn_" + std::to_string(n) + ".png";
            VORLA_Button* button = VORLA_Button::create(file.c_str());
            if (!button) return false;
            button->setTag(n);
            // Rows stand 0.18 of the panel apart; a picture taller than its row is shrunk so
            // that neighbours do not cover each other's edges (and steal each other's taps).
            const float buttonHeight = button->getContentSize().height;
            if (buttonHeight > kNumberRowFill * ph) button->setScale(kNumberRowFill * ph / buttonHeight);
            button->setPosition(0.25f * pw * float(c + 1), 0.67f * ph - 0.18f * ph * float(r));
            button->setSelectorPressed(this, DUNEDIG_SELECTOR(VORLA_KidsControlPopUp::btnPressed));
            button->setSelectorRelease(this, DUNEDIG_SELECTOR(VORLA_KidsControlPopUp::btnRelease));
            button->setDisableCheckTouchInside(true);
            panel->addChild(button);
            numberButtons_[n - 1] = button;
        }
    }

    Sprite* sum = Sprite::create(kSumImage);
    if (!sum) return false;
    sum->setPosition(0.5f * pw, 0.7f * ph);
    panel->addChild(sum);
    sumBackground_ = sum;

    questionLabel_ = VORLA_LabelTTF::create(questionText(1, 1), kFontLuckiestGuy, kQuestionFontSize, true);
    if (!questionLabel_) return false;
    questionLabel_->setTextColor(kQuestionColor);
    panel->addChild(questionLabel_, 1);


    VORLA_Button* close = VORLA_Button::create(kCloseImage);
    if (!close) return false;
    close->setAnchorPoint({0.5f, 0.5f});
    const float closeHeight = close->getContentSize().height;
    if (closeHeight > 0.f) close->setScale(ph / closeHeight * 0.12f);
    close->setPosition(pw, ph);
    close->setSelectorRelease(this, DUNEDIG_SELECTOR(VORLA_PanelLayer::onBtnCloseClick));
    panel->addChild(close, 2);
    closeButton_ = close;

    // The title stands in the strip above the sum and left of the close button: a long
    // translation wraps and shrinks rather than run onto either.
    const float closeLeft = pw - close->getBoundingBox().size.width / 2.f - kTitleGap * pw;
    const float sumTop = sum->getPositionY() + sum->getContentSize().height / 2.f;
    const Size2 titleBox{std::min(0.77f * pw, closeLeft - 0.22f * pw), 0.95f * ph - sumTop - kTitleGap * ph};
    VORLA_LabelTTF* title =
        VORLA_LabelTTF::create(VORLA_LocalizedString("kidscontrol_title", "For grown-ups"), kFontLuckiestGuy,
                               kTitleFontSize, true, Size2{titleBox.width, 0.f}, TextHAlignment::Left);
    if (!title) return false;
    title->setTextColor(kTitleColor);
    title->setAnchorPoint({0.f, 1.f});
    title->setPosition(0.22f * pw, 0.95f * ph);
    title->shrinkToFit(titleBox, kTitleFontSize * VORLA_LabelTTF::kSmallestTextShare);
    panel->addChild(title, 1);
    title_ = title;

    const Size2 screen = getScreenSize();
    if (pw > 0.f && ph > 0.f) {
        panel->setScale(screen.width > screen.height ? 0.8f * screen.height / ph : 0.8f * screen.width / pw);
    }
    addChild(panel, 1);
    setPanel(panel);

    newQuestion();
    return true;
}

void VORLA_KidsControlPopUp::setPlayButtonPressedSelector(Ref* target, SelectorCallback callback)
{
    unlockSelector_ = Selector(target, callback);
    unlockTarget_ = target;
}

void VORLA_KidsControlPopUp::cleanup()
{
    VORLA_PanelLayer::cleanup();
    unlockSelector_.reset();
    unlockTarget_ = nullptr;
}

VORLA_Button* VORLA_KidsControlPopUp::getNumberButton(int n) const
{
    return n >= 1 && n <= 9 ? numberButtons_[n - 1] : nullptr;
}

void VORLA_KidsControlPopUp::newQuestion()
{
    const int a = Random::rand() % 4 + 1;
    const int b = Random::rand() % 4 + 1;
    answer_ = a + b;
    if (!questionLabel_ || !sumBackground_) return;
    questionLabel_->setString(questionText(a, b));
    const Size2 plate = sumBackground_->getContentSize();
    questionLabel_->shrinkToFit(Size2{plate.width * kQuestionFill, plate.height * kQuestionFill},
                                kQuestionFontSize * VORLA_LabelTTF::kSmallestTextShare);
    const Point2 at = sumBackground_->getPosition();
    questionLabel_->setPosition(at.x, at.y + questionLabel_->getOffset());
}

bool VORLA_KidsControlPopUp::isPanelMoving() const
{
    return !panelSprite_ || panelSprite_->getNumberOfRunningActions() > 0;
}

void VORLA_KidsControlPopUp::btnPressed(Ref* sender)
{
    const int n = numberOf(sender);
    // A press made while the gate slides in or shakes belongs to no question: counting
    // it would turn the next right answer into a second press.
    const bool counts = !isPanelMoving();
    if (n) pressFates_[n - 1] = counts ? PressFate::Counted : PressFate::Ignored;
    if (counts) ++pressCount_;
}

void VORLA_KidsControlPopUp::btnRelease(Ref* sender)
{
    const int n = numberOf(sender);
    const PressFate fate = n ? pressFates_[n - 1] : PressFate::Counted;
    if (n) pressFates_[n - 1] = PressFate::None;
    if (isClosing()) return;
    // The release of a press that did not count answers nothing (the panel has just
    // stopped: the child pressed while it moved).
    if (fate == PressFate::Ignored) return;
    if (isPanelMoving()) {
        // A press that counted but whose release falls in a movement is taken back, so
        // the next right press is again the only one.
        if (fate == PressFate::Counted && pressCount_ > 0) --pressCount_;
        return;
    }
    if (n == answer_ && pressCount_ == 1) {
        RefPtr<VORLA_KidsControlPopUp> keepAlive(this);
        unlocked_ = true;
        unlockSelector_(this);
        runCloseAnimationAndRemove();
        return;
    }
    shake();
}

void VORLA_KidsControlPopUp::shake()
{
    const Point2 at = panelSprite_->getPosition();
    auto* swing = Sequence::create(MoveTo::create(kShakeStep, Point2{1.03f * at.x, at.y}),
                                   MoveTo::create(kShakeStep, Point2{0.97f * at.x, at.y}));
    Action* action = Sequence::create(Repeat::create(swing, kShakeRepeats), MoveTo::create(kShakeReturn, at),
                                      CallFunc::create([this] { endVibration(); }));
    if (!action) return;
    action->setTag(kShakeActionTag);
    panelSprite_->runAction(action);
}

void VORLA_KidsControlPopUp::endVibration()
{
    if (isClosing()) return;
    --attemptsLeft_;
    if (attemptsLeft_ <= 0) {
        runCloseAnimationAndRemove();
        return;
    }
    newQuestion();
    pressCount_ = 0;
    // A finger still down from the last question answers nothing in this one.
    for (PressFate& fate : pressFates_) {
        if (fate == PressFate::Counted) fate = PressFate::Ignored;
    }
}

void VORLA_KidsControlPopUp::runCloseAnimationAndRemove()
{
    if (!unlocked_) setEnabledManageKeyBackOnExit(true);
    VORLA_PanelLayer::runCloseAnimationAndRemove();
}

}  // namespace dunedig
