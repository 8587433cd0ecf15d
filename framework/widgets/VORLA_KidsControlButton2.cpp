#include "framework/widgets/VORLA_KidsControlButton2.h"

#include "framework/layers/VORLA_Layer.h"
#include "framework/services/Analytics.h"
#include "framework/widgets/VORLA_KidsControlPopUp.h"

namespace dunedig {

using namespace engine;

VORLA_KidsControlButton2* VORLA_KidsControlButton2::create(const char* image)
{
    return create(image, nullptr, nullptr);
}

VORLA_KidsControlButton2* VORLA_KidsControlButton2::create(const char* image, const char* overlay,
                                                           const char* tapSound)
{
    auto* button = new VORLA_KidsControlButton2();
    if (!button->initWithFile(image, overlay, tapSound)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

void VORLA_KidsControlButton2::setSelectorRelease(Ref* target, SelectorCallback callback)
{
    gateOff_ = false;
    kidsSelector_ = Selector(target, callback);
    VORLA_Button::setSelectorRelease(nullptr, nullptr);
}

void VORLA_KidsControlButton2::setSelectorPressed(Ref* target, SelectorCallback callback)
{
    gateOff_ = false;
    kidsSelector_ = Selector(target, callback);
    VORLA_Button::setSelectorRelease(nullptr, nullptr);
}

void VORLA_KidsControlButton2::setSelectorKids(Ref* target, SelectorCallback callback)
{
    kidsSelector_ = Selector(target, callback);
}

void VORLA_KidsControlButton2::eventUnlocked(Ref*) { kidsSelector_(this); }

void VORLA_KidsControlButton2::eventReleasedInternal(Touch* touch)
{
    VORLA_Button::eventReleasedInternal(touch);
    // A finger that slid off the button has changed its mind.
    if (!getIsPressed() && !getDisableCheckTouchInside()) return;
    if (gateOff_) {
        kidsSelector_(this);
        return;
    }
    openGate();
}

VORLA_KidsControlPopUp* VORLA_KidsControlButton2::openGate()
{
    VORLA_Layer* layer = nullptr;
    for (Node* node = getParent(); node && !layer; node = node->getParent()) layer = dynamic_cast<VORLA_Layer*>(node);
    if (!layer) {
        Analytics::logEvent("Error", "VORLA_KidsControlButton2", "No VORLA_Layer above the button");
        kidsSelector_(this);
        return nullptr;
    }
    if (auto* open = dynamic_cast<VORLA_KidsControlPopUp*>(layer->getChildByTag(kGateTag))) {
        if (!open->isClosing()) return open;
    }
    // Without its pictures there is no gate, and a grown-up's action never runs ungated.
    VORLA_KidsControlPopUp* gate = VORLA_KidsControlPopUp::create(enableSemplifiedKidsControl_);
    if (!gate) return nullptr;
    gate->setTag(kGateTag);
    gate->setEnabledManageKeyBackOnExit(enabledManageKeyBackOnExit_);
    gate->setPlayButtonPressedSelector(this, DUNEDIG_SELECTOR(VORLA_KidsControlButton2::eventUnlocked));
    layer->addChild(gate, kGateZOrder);
    return gate;
}

}  // namespace dunedig
