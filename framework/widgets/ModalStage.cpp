#include "framework/widgets/ModalStage.h"

#include <map>

#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/ModalTouchPriority.h"

namespace dunedig {

namespace {

/// Modals over one page and whether the page's back key was on before the first.
struct HeldKey {
    int modals = 0;
    bool wasEnabled = false;
};

std::map<const VORLA_Layer*, HeldKey>& heldKeys()
{
    static std::map<const VORLA_Layer*, HeldKey> held;
    return held;
}

}  // namespace

void ModalStage::prepare(VORLA_Layer& layer)
{
    layer.enableSingleTouch(kDispatchFixedPriority);
    // A fixed-priority listener hears whether or not its layer is on stage.
    if (auto* listener = layer.getTouchListener()) listener->setEnabled(false);
}

void ModalStage::enter(VORLA_Layer& layer)
{
    if (priority_ == 0) priority_ = ModalTouchPriority::acquire();
    // Back on stage in another band: the objects lifted last time move along.
    ModalTouchPriority::liftTouchObjects(&layer, childPriority(), liftedTo_);
    liftedTo_ = childPriority();
    if (auto* listener = layer.getTouchListener()) {
        if (listener->getFixedPriority() != 0) {
            engine::Director::getInstance()->getEventDispatcher()->setPriority(listener, priority_);
            listener->setEnabled(true);
        }
    }
}

void ModalStage::takeKeyBackAndSilencePage(VORLA_Layer& layer)
{
    layer.setKeyBackButtonEnabled(true);
    if (auto* parent = dynamic_cast<VORLA_Layer*>(layer.getParent()); parent && !keyParent_) {
        HeldKey& held = heldKeys()[parent];
        if (held.modals++ == 0) held.wasEnabled = parent->isKeyBackButtonEnabled();
        parent->setKeyBackButtonEnabled(false);
        keyParent_ = parent;
    }
    engine::NotificationCenter::getInstance().postNotification(VORLA_TouchObject::kDisablePropagateNotification);
}

void ModalStage::exit(VORLA_Layer& layer)
{
    if (auto* listener = layer.getTouchListener()) listener->setEnabled(false);
    if (priority_ != 0) ModalTouchPriority::release(priority_);
    priority_ = 0;
}

void ModalStage::returnKeyBack(VORLA_Layer& layer, bool giveBack)
{
    // During the director's own teardown there is no dispatcher left to register with.
    bool live = engine::Director::hasInstance() && giveBack;
    if (live) layer.setKeyBackButtonEnabled(false);
    VORLA_Layer* parent = keyParent_;
    keyParent_ = nullptr;
    if (!parent) return;
    auto& held = heldKeys();
    auto it = held.find(parent);
    if (it == held.end()) return;
    if (--it->second.modals > 0) return;
    bool restore = it->second.wasEnabled;
    held.erase(it);
    // Only a key a modal took is given back: a page that had it off keeps it off.
    if (restore && live) parent->setKeyBackButtonEnabled(true);
}

}  // namespace dunedig
