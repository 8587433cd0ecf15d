#pragma once
// A button whose action is for grown-ups: releasing it opens the parental gate
// over the nearest layer that holds it, and only the gate's right answer runs
// the action (the kids selector).
//
// The reaction set with setSelectorRelease or setSelectorPressed becomes the
// kids selector and the gate goes on; the touch object's own selectors stay
// empty, so nothing reaches the action except through the gate.

#include "framework/base/Selector.h"
#include "framework/widgets/VORLA_Button.h"

namespace dunedig {

class VORLA_KidsControlPopUp;

class VORLA_KidsControlButton2 : public VORLA_Button {
public:
    /// Tag and z-order of the gate in the layer it is added to.
    static constexpr int kGateTag = 8238;
    static constexpr int kGateZOrder = 101;

    /// As VORLA_Button::create, with the gate on. Autoreleased; null when the picture
    /// cannot be loaded.
    static VORLA_KidsControlButton2* create(const char* image);
    static VORLA_KidsControlButton2* create(const char* image, const char* overlay, const char* tapSound);

    /// Gate on; the callback becomes the kids selector (the touch object's release
    /// selector is cleared). Targets are not retained.
    void setSelectorRelease(engine::Ref* target, SelectorCallback callback) override;
    void setSelectorPressed(engine::Ref* target, SelectorCallback callback) override;
    /// Stores the kids selector alone (the gate stays as it is).
    void setSelectorKids(engine::Ref* target, SelectorCallback callback);

    /// True: the release runs the action at once, without the gate.
    bool getKidsControlDisabled() const { return gateOff_; }
    void setKidsControlDisabled(bool off) { gateOff_ = off; }
    /// Handed to every gate this button opens.
    bool getEnabledManageKeyBackOnExit() const { return enabledManageKeyBackOnExit_; }
    void setEnabledManageKeyBackOnExit(bool enabled) { enabledManageKeyBackOnExit_ = enabled; }
    /// Asks the gate for its simplified variant (this game has none).
    bool getEnableSemplifiedKidsControl() const { return enableSemplifiedKidsControl_; }
    void setEnableSemplifiedKidsControl(bool enabled) { enableSemplifiedKidsControl_ = enabled; }

    /// The gate's unlock selector: runs the kids selector with this button as sender.
    void eventUnlocked(engine::Ref* sender);

    /// The release look and sound, then the gate (or, without a layer above, the action).
    void eventReleasedInternal(engine::Touch* touch) override;

    /// The gate this button has open, or null.
    VORLA_KidsControlPopUp* openGate();

private:
    bool gateOff_ = false;
    Selector kidsSelector_;
    bool enabledManageKeyBackOnExit_ = true;
    bool enableSemplifiedKidsControl_ = false;
};

}  // namespace dunedig
