#include "framework/layers/VORLA_Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "framework/widgets/PausePanel.h"

namespace dunedig {

int VORLA_Layer::addedLayer = 0;
int VORLA_Layer::removedLayer = 0;

VORLA_Layer::VORLA_Layer()
{
    screenSize_ = engine::Director::getInstance()->getWinSize();
    screenMiddle_ = {screenSize_.width / 2.f, screenSize_.height / 2.f};
    ++addedLayer;
    serialNumber_ = addedLayer;
}

VORLA_Layer::~VORLA_Layer()
{
    // Scene-graph listeners leave with the node; a fixed-priority one would outlive it
    // and call into freed memory, so it is taken out here. During the director's own
    // teardown the dispatcher goes with everything else.
    if (engine::Director::hasInstance()) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        if (touchListener_) dispatcher->removeEventListener(touchListener_.get());
        if (keyListener_) dispatcher->removeEventListener(keyListener_.get());
    }
    ++removedLayer;
}

bool VORLA_Layer::init()
{
    if (!engine::Layer::init()) return false;
    notPassThrough_ = true;
    setKeyBackButtonEnabled(true);
    return true;
}

void VORLA_Layer::setKeyBackButtonEnabled(bool enabled)
{
    if (enabled == keyBackEnabled_) return;
    keyBackEnabled_ = enabled;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (keyListener_) {
        dispatcher->removeEventListener(keyListener_.get());
        keyListener_.reset();
    }
    if (!enabled) return;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    if (dispatcher->addEventListenerWithSceneGraphPriority(listener, this)) keyListener_ = listener;
}

void VORLA_Layer::showPausePanel() { showPausePanelOver(*this); }

void VORLA_Layer::registerTouchListener(engine::EventListener* listener, DispatchPriorityMode mode)
{
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    bool added = mode == kDispatchSceneGraph ? dispatcher->addEventListenerWithSceneGraphPriority(listener, this)
                                             : dispatcher->addEventListenerWithFixedPriority(listener, -1);
    if (added) touchListener_ = listener;
}

void VORLA_Layer::enableSingleTouch(DispatchPriorityMode mode)
{
    if (touchListener_) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(notPassThrough_);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    registerTouchListener(listener, mode);
}

void VORLA_Layer::enableMultiTouches(DispatchPriorityMode mode)
{
    if (touchListener_) return;
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    using Touches = const std::vector<engine::Touch*>&;
    listener->onTouchesBegan = [this](Touches touches, engine::Event* event) { onTouchesBegan(touches, event); };
    listener->onTouchesMoved = [this](Touches touches, engine::Event* event) { onTouchesMoved(touches, event); };
    listener->onTouchesEnded = [this](Touches touches, engine::Event* event) { onTouchesEnded(touches, event); };
    listener->onTouchesCancelled = [this](Touches touches, engine::Event* event) {
        onTouchesCancelled(touches, event);
    };
    registerTouchListener(listener, mode);
}

}  // namespace dunedig
