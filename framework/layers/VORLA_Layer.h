#pragma once
// The common base of every page, panel, box and the notebook: the screen size
// taken once at construction, one touch listener (single or multi, the first
// choice wins), a switch for the back key, and the pause panel's handlers.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"

#include "engine/input/EventListener.h"
#include "engine/input/EventListenerKeyboard.h"

namespace engine {
class Touch;
}  // namespace engine

namespace dunedig {

/// 0: the listener follows the drawing order of its node. Anything else: fixed
/// priority -1, ahead of every scene-graph listener.
using DispatchPriorityMode = int;
inline constexpr DispatchPriorityMode kDispatchSceneGraph = 0;
inline constexpr DispatchPriorityMode kDispatchFixedPriority = 1;

class VORLA_Layer : public engine::Layer {
public:
    /// Live layers while debugging: constructions and destructions so far.
    static int addedLayer;
    static int removedLayer;

    VORLA_Layer();
    ~VORLA_Layer() override;

    /// Engine layer set-up, then touches swallowed and the back key on. False when the engine layer fails.
    bool init() override;

    // --- virtual operations, in slot order ---------------------------------------
    /// Notification handlers of the application's background and foreground; empty here.
    virtual void onEnterBackground(engine::Ref* sender) {}
    virtual void onEnterForeground(engine::Ref* sender) {}
    /// The pause panel's buttons; empty here, pages that pause override them.
    virtual void pauseBtnPlayClick(engine::Ref* sender) {}
    virtual void pauseBtnBackClick(engine::Ref* sender) {}
    virtual void pauseBtnReplayClick(engine::Ref* sender) {}
    /// Stored for subclasses; the base never clips.
    virtual bool getClippingEnable() const { return clippingEnabled_; }
    virtual void setClippingEnable(bool enabled) { clippingEnabled_ = enabled; }
    virtual engine::Rect2 getClippingArea() const { return clippingArea_; }
    virtual void setClippingArea(engine::Rect2 area) { clippingArea_ = area; }
    /// The window size when the layer was constructed (W x H of every page).
    virtual engine::Size2 getScreenSize() const { return screenSize_; }
    virtual void setScreenSize(engine::Size2 size) { screenSize_ = size; }
    virtual engine::Point2 getscreenMiddle() const { return screenMiddle_; }
    virtual void setscreenMiddle(engine::Point2 middle) { screenMiddle_ = middle; }
    /// Whether accepted single touches are swallowed; read when enableSingleTouch registers.
    virtual bool getnotPassThrough() const { return notPassThrough_; }
    virtual void setnotPassThrough(bool value) { notPassThrough_ = value; }

    // --- input ---------------------------------------------------------------------
    /// On: a keyboard listener (scene-graph priority) feeds onKeyPressed/onKeyReleased.
    /// Off: that listener is removed. Setting the current value does nothing.
    void setKeyBackButtonEnabled(bool enabled);
    bool isKeyBackButtonEnabled() const { return keyBackEnabled_; }
    /// Registers the one-touch-at-a-time listener (swallowing = getnotPassThrough()).
    /// Does nothing when the layer has a touch listener already.
    void enableSingleTouch(DispatchPriorityMode mode);
    /// Registers the all-touches-at-once listener (never swallows). Does nothing when
    /// the layer has a touch listener already.
    void enableMultiTouches(DispatchPriorityMode mode);
    /// The touch listener of this layer, or null.
    engine::EventListener* getTouchListener() const { return touchListener_.get(); }
    /// Shows the pause panel over the layer (once: nothing while one is open), its
    /// buttons wired to the three pause handlers.
    virtual void showPausePanel();

    /// Value of addedLayer just after this layer's construction.
    int getSerialNumber() const { return serialNumber_; }

protected:
    // Handlers the listeners call; the defaults claim nothing and ignore the rest.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) { return false; }
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) {}
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) {}
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event) {}
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {}
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {}
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {}
    virtual void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {}
    virtual void onKeyPressed(engine::KeyCode key, engine::Event* event) {}
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event) {}

private:
    void registerTouchListener(engine::EventListener* listener, DispatchPriorityMode mode);

    int serialNumber_ = 0;
    // Held here too: the node's cleanup unregisters scene-graph listeners behind our back,
    // and a pointer that outlives its listener must not be handed back to the dispatcher.
    engine::RefPtr<engine::EventListener> touchListener_;
    bool clippingEnabled_ = false;
    engine::Rect2 clippingArea_;
    engine::Size2 screenSize_;
    engine::Point2 screenMiddle_;
    bool notPassThrough_ = false;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    bool keyBackEnabled_ = false;
};

}  // namespace dunedig
