#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"

namespace dunedig {

using namespace engine;

namespace {
constexpr const char* kTimeupKey = "timeup";
constexpr float kElasticPeriod = 0.3f;
}  // namespace

VORLA_ButtonDoubleConfirm* VORLA_ButtonDoubleConfirm::create(const char* file)
{
    auto* button = new VORLA_ButtonDoubleConfirm();
    if (!button->initWithFile(file, nullptr, nullptr)) {
        button->release();
        return nullptr;
    }
    button->setOpacity(kRestOpacity);
    button->autorelease();
    return button;
}

// --- looks -------------------------------------------------------------------------------

void VORLA_ButtonDoubleConfirm::scaleTo(float factor)
{
    stopAllActionsByTag(kLookActionTag);
    Action* look = EaseElasticOut::create(ScaleTo::create(0.1f, restScaleX_ * factor, restScaleY_ * factor),
                                          kElasticPeriod);
    if (!look) return;
    look->setTag(kLookActionTag);
    runAction(look);
}

void VORLA_ButtonDoubleConfirm::animNormal_Pressed1()
{
    if (restScaleX_ == -1.f || restScaleY_ == -1.f) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
    }
    scaleTo(0.95f);
}

void VORLA_ButtonDoubleConfirm::animPressed1_Active()
{
    setOpacity(255);
    scaleTo(1.1f);
}

void VORLA_ButtonDoubleConfirm::animActive_Pressed2() { scaleTo(1.05f); }

void VORLA_ButtonDoubleConfirm::animPressed2_Active() { scaleTo(1.1f); }

void VORLA_ButtonDoubleConfirm::animPressed2_Norma()
{
    setOpacity(kRestOpacity);
    scaleTo(1.0f);
}

void VORLA_ButtonDoubleConfirm::animActive_Normal()
{
    setOpacity(kRestOpacity);
    scaleTo(1.0f);
}

void VORLA_ButtonDoubleConfirm::soundtap1()
{
    if (!getNoSound()) playSound(getSoundTap().empty() ? kSoundPress : getSoundTap().c_str());
}

void VORLA_ButtonDoubleConfirm::soundtap2()
{
    if (!getNoSound()) playSound(getSoundTap().empty() ? kSoundRelease : getSoundTap().c_str());
}

void VORLA_ButtonDoubleConfirm::setSelectorDoubleConfirm(Ref* target, SelectorCallback callback)
{
    selectorDoubleConfirm_ = Selector(target, callback);
}

// --- state machine ---------------------------------------------------------------------------

void VORLA_ButtonDoubleConfirm::eventPressedInternal(Touch*)
{
    if (state_ == Normal) {
        animNormal_Pressed1();
        soundtap1();
        state_ = Pressed1;
    } else if (state_ == Active) {
        animActive_Pressed2();
        soundtap1();
        state_ = Pressed2;
    }
}

void VORLA_ButtonDoubleConfirm::eventReleasedInternal(Touch* touch)
{
    // Like the release selector, the action wants the finger lifted on the button: sliding
    // off is how a child takes a tap back.
    bool inside = touch && (getDisableCheckTouchInside() || hitsContentRect(touch->getLocation()));
    finishTouch(inside);
}

// A cancelled touch is nobody's confirmation: it ends like a release away from the button.
void VORLA_ButtonDoubleConfirm::eventCancelledInternal(Touch*) { finishTouch(false); }

void VORLA_ButtonDoubleConfirm::finishTouch(bool confirmed)
{
    if (state_ == Pressed1) {
        animPressed1_Active();
        timedOut_ = false;
        scheduleOnce([this](float) { timeup(); }, kArmedSeconds, kTimeupKey);
        soundtap2();
        state_ = Active;
    } else if (state_ == Pressed2) {
        RefPtr<VORLA_ButtonDoubleConfirm> keepAlive(this);  // the action may leave the page
        leaveSecondPress();
        soundtap2();
        if (confirmed) selectorDoubleConfirm_(this);
    }
}

void VORLA_ButtonDoubleConfirm::leaveSecondPress()
{
    // Past its confirmation time the button goes back to rest; within it, it stays armed.
    if (timedOut_) {
        animPressed2_Norma();
        state_ = Normal;
    } else {
        animPressed2_Active();
        state_ = Active;
    }
}

void VORLA_ButtonDoubleConfirm::silencedTouchEnded()
{
    // A modal box took the touch: back to where the tap started, without sound or action.
    if (state_ == Pressed1) {
        animActive_Normal();
        state_ = Normal;
    } else if (state_ == Pressed2) {
        leaveSecondPress();
    }
}

void VORLA_ButtonDoubleConfirm::timeup()
{
    if (state_ == Active) {
        timedOut_ = true;
        animActive_Normal();
        state_ = Normal;
    } else if (state_ == Pressed2) {
        timedOut_ = true;
    }
}

}  // namespace dunedig
