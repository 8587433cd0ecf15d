#pragma once
// A button that acts only on a second tap within four seconds of the first: the
// page arrows, so that a child does not leave a page by accident.
//
// At rest it is half transparent at its own size; the first tap makes it opaque
// and 10 % larger for four seconds, and a second tap released on it in that time
// fires the double-confirm selector. Pages use that selector, not the release one.

#include "framework/widgets/VORLA_Button.h"

namespace dunedig {

class VORLA_ButtonDoubleConfirm : public VORLA_Button {
public:
    enum State { Normal = 0, Pressed1 = 1, Active = 2, Pressed2 = 3 };

    /// Seconds the button stays armed after the first tap.
    static constexpr float kArmedSeconds = 4.0f;
    /// Opacity at rest (of 255).
    static constexpr uint8_t kRestOpacity = 100;

    /// The picture `file` with the default tap sounds, at rest; null when it cannot be loaded.
    static VORLA_ButtonDoubleConfirm* create(const char* file);

    // --- virtual operations, in slot order ---------------------------------------
    virtual void animNormal_Pressed1();
    virtual void animPressed1_Active();
    virtual void animActive_Pressed2();
    virtual void animPressed2_Active();
    virtual void animPressed2_Norma();
    virtual void animActive_Normal();
    virtual void soundtap1();
    virtual void soundtap2();
    /// The reaction to a confirmed second tap. The target is not retained.
    virtual void setSelectorDoubleConfirm(engine::Ref* target, SelectorCallback callback);

    State getState() const { return state_; }
    bool isTimedOut() const { return timedOut_; }
    /// The armed period ran out (scheduled by the first release).
    void timeup();

    void eventPressedInternal(engine::Touch* touch) override;
    void eventReleasedInternal(engine::Touch* touch) override;
    void eventCancelledInternal(engine::Touch* touch) override;

protected:
    void silencedTouchEnded() override;

private:
    /// The end of a touch; `confirmed` when it counts as a deliberate second tap.
    void finishTouch(bool confirmed);
    /// From the second press to rest or back to armed, as the confirmation time says.
    void leaveSecondPress();
    void scaleTo(float factor);

    State state_ = Normal;
    float restScaleX_ = -1.f;
    float restScaleY_ = -1.f;
    bool timedOut_ = false;
    Selector selectorDoubleConfirm_;
};

}  // namespace dunedig
