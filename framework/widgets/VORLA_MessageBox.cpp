#include "framework/widgets/VORLA_MessageBox.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "engine/scene/NinePatchSprite.h"
#include "framework/widgets/VORLA_Button.h"

namespace dunedig {

using namespace engine;

namespace {
constexpr int kSlideActionTag = 8417;
constexpr float kLabelWidthShare = 0.85f;

Sprite* makeVeil(const Size2& screen, const Point2& middle)
{
    Sprite* veil = Sprite::create(VORLA_MessageBox::kVeilImage);
    if (!veil) return nullptr;
    const Size2& own = veil->getContentSize();
    if (own.width > 0.f && own.height > 0.f) veil->setScale(screen.width / own.width, screen.height / own.height);
    veil->setPosition(middle);
    return veil;
}
}  // namespace

VORLA_MessageBox* VORLA_MessageBox::create(const std::string& message, const char* background, float widthPercent,
                                           const char* yesImage, const char* noImage)
{
    return create(message, background, widthPercent, 50.f, 50.f, yesImage, noImage);
}

VORLA_MessageBox* VORLA_MessageBox::create(const std::string& message, const char* background, float widthPercent,
                                           float textXPercent, float textYPercent, const char* yesImage,
                                           const char* noImage)
{
    return createAutoreleased<VORLA_MessageBox>(message, background, widthPercent, textXPercent, textYPercent,
                                                yesImage, noImage);
}

bool VORLA_MessageBox::init(const std::string& message, const char* background, float widthPercent,
                            float textXPercent, float textYPercent, const char* yesImage, const char* noImage)
{
    if (!background || !VORLA_Layer::init()) return false;
    ModalStage::prepare(*this);
    setTag(kTag);
    closePanelNeeded_ = false;
    manageKeyBack_ = false;
    const Size2 screen = getScreenSize();
    const Point2 middle = getscreenMiddle();
    setContentSize(screen);
    message_ = message;
    backgroundImage_ = background;
    yesImage_ = yesImage ? yesImage : "";
    noImage_ = noImage ? noImage : "";
    widthPercent_ = widthPercent;
    textXPercent_ = textXPercent;
    textYPercent_ = textYPercent;
    shownPosition_ = middle;
    hiddenPosition_ = {middle.x, -screen.height};

    if (Sprite* veil = makeVeil(screen, middle)) addChild(veil, 0);

    engine::NinePatchSprite* box = engine::NinePatchSprite::create(backgroundImage_);
    if (!box) return false;
    // Its texts and buttons fade and tint with it.
    box->setCascadeOpacityEnabled(true);
    box->setCascadeColorEnabled(true);
    box->setPosition(0.f, 0.f);
    boxSize_ = box->getOriginalSize();

    VORLA_LabelTTF* label = VORLA_LabelTTF::create(message_, kFontLuckiestGuyTrebuchetBold, kFontSize, true,
                                                   {boxSize_.width * kLabelWidthShare, 0.f},
                                                   TextHAlignment::Center);
    if (!label) return false;
    // The box grows with the lines of the message; only a word wider than it shrinks the text.
    label->shrinkToFit(label->getDimensions(), kFontSize * VORLA_LabelTTF::kSmallestTextShare);
    label->setTextColor({255, 255, 255});
    const float labelHeight = label->getContentSize().height;
    boxSize_.height += labelHeight - kFontSize;
    const float tx = textXPercent_ / 100.f;
    const float ty = textYPercent_ / 100.f;
    label->setPosition(tx * boxSize_.width, ty * boxSize_.height + label->getOffset());

    if (!yesImage_.empty()) {
        VORLA_Button* yes = VORLA_Button::create(yesImage_.c_str());
        if (!yes) return false;
        const float buttonHeight = yes->getContentSize().height;
        boxSize_.height += buttonHeight;
        const float labelY = ty * boxSize_.height + buttonHeight * 0.5f + 18.f + label->getOffset();
        label->setPositionY(labelY);
        const float buttonY = labelY - labelHeight * 0.5f - buttonHeight * 0.5f - 36.f;
        yes->setPosition(boxSize_.width * 0.5f, buttonY);
        yes->setSelectorRelease(this, DUNEDIG_SELECTOR(VORLA_MessageBox::onBtnYesClick));
        box->addChild(yes, 1);
        yesButton_ = yes;
        if (!noImage_.empty()) {
            VORLA_Button* no = VORLA_Button::create(noImage_.c_str());
            if (!no) return false;
            no->setPosition(boxSize_.width * 0.28f, buttonY);
            no->setSelectorRelease(this, DUNEDIG_SELECTOR(VORLA_MessageBox::onBtnNoClick));
            box->addChild(no, 1);
            noButton_ = no;
            yes->setPositionX(boxSize_.width * 0.72f);
        }
    }
    box->setContentSize(boxSize_);
    box->addChild(label, 2);
    label_ = label;
    if (boxSize_.width > 0.f) box->setScale(widthPercent_ / 100.f * screen.width / boxSize_.width);
    addChild(box, 1);
    box_ = box;
    return true;
}

void VORLA_MessageBox::setYesButtonPressedSelector(Ref* target, SelectorCallback callback)
{
    yesSelector_ = Selector(target, callback);
}

void VORLA_MessageBox::setNoButtonPressedSelector(Ref* target, SelectorCallback callback)
{
    noSelector_ = Selector(target, callback);
}

void VORLA_MessageBox::setClosePanelSelector(Ref* target, SelectorCallback callback)
{
    closeSelector_ = Selector(target, callback);
}

void VORLA_MessageBox::setMessage(const std::string& message)
{
    message_ = message;
    if (label_) label_->setString(message);
}

bool VORLA_MessageBox::isMoving() const { return box_ && box_->getActionByTag(kSlideActionTag) != nullptr; }

// --- stage ---------------------------------------------------------------------------------

void VORLA_MessageBox::onEnter()
{
    modal_.enter(*this);
    VORLA_Layer::onEnter();
    box_->stopAllActionsByTag(kSlideActionTag);
    box_->setPosition(hiddenPosition_);
    VORLA_AudioEngine::sharedInstance()->playEffect(kSlideSound);
    if (Action* slide = EaseElasticOut::create(MoveTo::create(1.0f, shownPosition_), 0.4f)) {
        slide->setTag(kSlideActionTag);
        box_->runAction(slide);
    }
    backPressSeen_ = false;
    modal_.takeKeyBackAndSilencePage(*this);
}

void VORLA_MessageBox::onExit()
{
    modal_.exit(*this);
    modal_.returnKeyBack(*this);
    VORLA_Layer::onExit();
}

// --- answers -----------------------------------------------------------------------------------

void VORLA_MessageBox::onBtnYesClick(Ref*)
{
    if (closing_) return;
    RefPtr<VORLA_MessageBox> keepAlive(this);
    yesSelector_(this);
    if (!closing_) runCloseAnimationAndRemove();
}

void VORLA_MessageBox::onBtnNoClick(Ref*)
{
    if (closing_) return;
    RefPtr<VORLA_MessageBox> keepAlive(this);
    noSelector_(this);
    if (!closing_) runCloseAnimationAndRemove();
}

void VORLA_MessageBox::runCloseAnimationAndRemove()
{
    if (closing_) return;
    closing_ = true;
    RefPtr<VORLA_MessageBox> keepAlive(this);
    if (yesButton_) yesButton_->setEnabled(false);
    if (noButton_) noButton_->setEnabled(false);
    VORLA_AudioEngine::sharedInstance()->playEffect(kSlideSound);
    box_->stopAllActionsByTag(kSlideActionTag);
    Action* slide = Sequence::create(EaseElasticIn::create(MoveTo::create(0.3f, hiddenPosition_), 10.f),
                                     CallFunc::create([this] { removeFromParent(); }));
    if (slide) {
        slide->setTag(kSlideActionTag);
        box_->runAction(slide);
    }
    closeSelector_(this);
}

// --- input ------------------------------------------------------------------------------------

bool VORLA_MessageBox::onTouchBegan(Touch*, Event*) { return true; }

void VORLA_MessageBox::onKeyPressed(KeyCode key, Event* event)
{
    if (key != KeyCode::KEY_BACK) return;
    backPressSeen_ = true;
    // Modal: the page beneath must not act on the same stroke (and open a second box).
    if (event) event->stopPropagation();
}

void VORLA_MessageBox::onKeyReleased(KeyCode key, Event* event)
{
    if (key != KeyCode::KEY_BACK) return;
    if (event) event->stopPropagation();
    // Only a whole stroke counts: the release of the press that opened the box does not.
    bool wholeStroke = backPressSeen_;
    backPressSeen_ = false;
    if (wholeStroke && manageKeyBack_ && !isMoving() && !closing_) onBtnNoClick(this);
}

}  // namespace dunedig
