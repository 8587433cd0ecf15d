#include "framework/widgets/VORLA_PauseBox.h"

#include "framework/widgets/VORLA_Button.h"

namespace dunedig {

using namespace engine;

VORLA_PauseBox* VORLA_PauseBox::create() { return createAutoreleased<VORLA_PauseBox>(); }

bool VORLA_PauseBox::init()
{
    if (!VORLA_PanelLayer::init()) return false;
    setTurnDownVolume(true);
    Sprite* background = Sprite::create(kBackgroundImage);
    VORLA_Button* play = VORLA_Button::create(kPlayImage);
    VORLA_Button* back = VORLA_Button::create(kBackImage);
    if (!background || !play || !back) return false;
    const Size2 own = background->getContentSize();
    if (own.width <= 0.f || own.height <= 0.f) return false;

    play->setAnchorPoint({0.5f, 0.5f});
    play->setPosition(0.5f * own.width, 0.55f * own.height);
    play->setSelectorPressed(this, DUNEDIG_SELECTOR(VORLA_PauseBox::onBtnPlayPressed));
    background->addChild(play, 1);
    back->setAnchorPoint({0.5f, 0.5f});
    back->setPosition(0.5f * own.width, 0.2f * own.height);
    back->setSelectorPressed(this, DUNEDIG_SELECTOR(VORLA_PauseBox::onBtnBackPressed));
    background->addChild(back, 1);

    const Size2 screen = getScreenSize();
    bool landscape = screen.width > screen.height;
    background->setScale(landscape ? 0.9f * screen.height / own.height : 0.9f * screen.width / own.width);
    addChild(background, 1);
    setPanel(background);
    background_ = background;
    playButton_ = play;
    backButton_ = back;
    return true;
}

void VORLA_PauseBox::setPlayButtonPressedSelector(Ref* target, SelectorCallback callback)
{
    playSelector_ = Selector(target, callback);
}

void VORLA_PauseBox::setBackButtonPressedSelector(Ref* target, SelectorCallback callback)
{
    backSelector_ = Selector(target, callback);
}

void VORLA_PauseBox::setReplayButtonPressedSelector(Ref* target, SelectorCallback callback)
{
    replaySelector_ = Selector(target, callback);
}

void VORLA_PauseBox::answer(const Selector& selector)
{
    if (isClosing()) return;
    RefPtr<VORLA_PauseBox> keepAlive(this);
    playButton_->removeFromDispatcher();
    backButton_->removeFromDispatcher();
    selector(this);
    runCloseAnimationAndRemove();
}

void VORLA_PauseBox::onBtnPlayPressed(Ref*) { answer(playSelector_); }

void VORLA_PauseBox::onBtnBackPressed(Ref*) { answer(backSelector_); }

void VORLA_PauseBox::onKeyBack()
{
    if (!isMoving() && !isClosing()) answer(playSelector_);
}

}  // namespace dunedig
