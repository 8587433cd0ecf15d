#pragma once
// The touchable sprite every interactive picture of the game stands on.
//
// It owns a one-by-one touch listener, decides by itself whether a touch hits
// it (optionally ignoring its transparent pixels), takes one touch at a time
// and reports the phases of that touch to four selectors and to three hooks
// that subclasses override. Main thread only.
//
// Registration: when the object enters the stage its listener joins the
// director's dispatcher in scene-graph order (priorityTouch 0) or at the fixed
// priority priorityTouch, swallowing what it accepts when notPassThrough is set;
// disableDispatcher keeps it out. A fixed registration is dropped when the
// object leaves the stage, a scene-graph one is paused with the node and
// dropped when the node is cleaned up. Whenever a registration is dropped the
// touch in progress is forgotten (the object is free again), since no end of
// it will ever arrive.
//
// "NOTIFY_DisablePropagateEvent" (posted by modal boxes and panels when they
// open) silences the rest of the touch in progress: no hold, release or cancel
// report, but the object is freed when the finger lifts.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "framework/base/Selector.h"

namespace dunedig {

class VORLA_TouchObject : public engine::Sprite {
public:
    /// Seconds a press must last before the hold selector fires, unless told otherwise.
    static constexpr float kDefaultHoldDelay = 1.3f;
    /// Tag of the hold timer's action on the object.
    static constexpr int kHoldActionTag = 1034;
    /// Posted by modal boxes and panels as they open.
    static constexpr const char* kDisablePropagateNotification = "NOTIFY_DisablePropagateEvent";

    /// Touch objects alive now (up in the constructor, down in the destructor).
    static inline int staticCounter = 0;
    /// The serial number the next object takes.
    static inline int64_t absoluteCounter = 0;

    /// The picture `file` (asset name or path); autoreleased, null when it cannot be loaded
    /// (or `file` is null). `filename` = file.
    static VORLA_TouchObject* create(const char* file);
    /// Autoreleased, null without a frame; `fromSpriteFrame` = true.
    static VORLA_TouchObject* createWithSpriteFrame(engine::SpriteFrame* frame);
    /// Autoreleased, null without a texture.
    static VORLA_TouchObject* createWithTexture(engine::Texture2D* texture);
    /// No picture: an invisible hit area once given a content size. Autoreleased.
    static VORLA_TouchObject* create();

    VORLA_TouchObject();
    ~VORLA_TouchObject() override;

    /// Initialisations the factories run, for subclasses built the same way.
    bool initWithFile(const char* file);
    bool initWithSpriteFrame(engine::SpriteFrame* frame);
    bool initWithTexture(engine::Texture2D* texture);

    // --- hit test ---------------------------------------------------------------
    /// True when `worldPoint` lies on the content rectangle (edges included). With
    /// discardTouchOnAlphaChannel it also samples the object's rendering there and records
    /// in isLastTouchOnAlphaChannel whether that pixel is fully transparent; the answer
    /// stays the rectangle's. An object squashed to nothing (zero scale) is never hit.
    bool containsTouchLocation(const engine::Point2& worldPoint);
    /// What the object (with its children, in its own colour and opacity, but without its
    /// position, anchor, scale, rotation and skew) draws at `localPoint` (content space,
    /// premultiplied). Transparent (0, 0, 0, 0) when no renderer is attached or GL fails.
    engine::Pixel4 getColorForPoint(const engine::Point2& localPoint);
    /// Whether getColorForPoint(localPoint) would be fully transparent, answered from the
    /// picture's alpha mask without drawing (the mask is read from the device once per
    /// texture); nullopt where only drawing can tell: a subclass, visible children, another
    /// opacity, program or blend, a render target's picture, the edge of the picture or of
    /// its faint texels. The alpha hit test tries it first.
    std::optional<bool> drawsNothingByMask(const engine::Point2& localPoint);

    // --- dispatcher -------------------------------------------------------------
    /// Sets disableDispatcher and unregisters the listeners of this object and of its
    /// descendants; the touch in progress is forgotten.
    void removeFromDispatcher();
    /// Clears disableDispatcher and registers again (at once when on stage, otherwise when
    /// the object enters it), in the order priorityTouch asks for.
    void addToDispatcher();
    /// priorityTouch = p, and the registration moves to it (0: scene-graph order).
    void updatePriorityTouch(int p);

    // --- hold timer and modal boxes -----------------------------------------------
    /// Starts the hold timer unless it is running already.
    void holdEventManagment();
    /// The hold timer's expiry: the hold selector, if set and the press is still on the object.
    void holdEventOccur();
    /// Silences the rest of the touch in progress (see the top of this file).
    void disablePropagateEvent(engine::Ref* sender);

    /// The object's serial number, unique among the objects made by this process.
    int64_t serialNumber() const { return serialNumber_; }
    /// False once a modal box or panel silenced the touch in progress.
    bool isPropagating() const { return propagate_; }
    float getHoldDelay() const { return holdDelay_; }

    // --- internal hooks (empty here) ----------------------------------------------
    virtual void eventPressedInternal(engine::Touch* touch);
    virtual void eventReleasedInternal(engine::Touch* touch);
    virtual void eventCancelledInternal(engine::Touch* touch);

    // --- touch handlers (the listener calls these) ----------------------------------
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- selectors (targets are not retained; see Selector.h) -------------------------
    virtual void setSelectorPressed(engine::Ref* target, SelectorCallback callback);
    /// A negative or non-finite delay counts as 0.
    virtual void setSelectorHold(engine::Ref* target, SelectorCallback callback, float delay);
    virtual void setSelectorHold(engine::Ref* target, SelectorCallback callback);
    virtual void setSelectorRelease(engine::Ref* target, SelectorCallback callback);
    virtual void setSelectorCancelled(engine::Ref* target, SelectorCallback callback);

    // --- fields -----------------------------------------------------------------
    /// Free identifier for the owner; -1 by default.
    virtual int getIdObject() const { return idObject_; }
    virtual void setIdObject(int id) { idObject_ = id; }
    /// The field only; updatePriorityTouch also moves the registration.
    virtual int getPriorityTouch() const { return priorityTouch_; }
    virtual void setPriorityTouch(int priority) { priorityTouch_ = priority; }
    /// A disabled object accepts no touch; it still hides touches on it from what lies
    /// below when notPassThrough is set.
    virtual bool getEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool getDiscardTouchOnAlphaChannel() const { return discardTouchOnAlphaChannel_; }
    virtual void setDiscardTouchOnAlphaChannel(bool discard) { discardTouchOnAlphaChannel_ = discard; }
    /// Accepted touches are swallowed; takes effect on the listener at once.
    virtual bool getNotPassThrough() const { return notPassThrough_; }
    virtual void setNotPassThrough(bool notPassThrough);
    /// Read when the object enters the stage; removeFromDispatcher/addToDispatcher switch it live.
    virtual bool getDisableDispatcher() const { return disableDispatcher_; }
    virtual void setDisableDispatcher(bool disable) { disableDispatcher_ = disable; }
    /// The release selector fires wherever the touch ends.
    virtual bool getDisableCheckTouchInside() const { return disableCheckTouchInside_; }
    virtual void setDisableCheckTouchInside(bool disable) { disableCheckTouchInside_ = disable; }
    /// Kept for owners and subclasses; not read here.
    virtual bool getNoStopAction() const { return noStopAction_; }
    virtual void setNoStopAction(bool noStop) { noStopAction_ = noStop; }
    /// The image file the object was made from (empty for frames and textures).
    virtual const std::string& getfilename() const { return filename_; }
    virtual void setfilename(const std::string& file) { filename_ = file; }
    virtual bool getFromSpriteFrame() const { return fromSpriteFrame_; }
    virtual void setFromSpriteFrame(bool fromFrame) { fromSpriteFrame_ = fromFrame; }
    /// Kept for owners (their own hit searches skip locked objects).
    virtual bool getLocked() const { return locked_; }
    virtual void setLocked(bool locked) { locked_ = locked; }
    /// An action the owner parks on the object; retained (the old one released).
    virtual engine::Action* getTouchObjAction() const { return touchObjAction_.get(); }
    virtual void setTouchObjAction(engine::Action* action) { touchObjAction_ = action; }
    /// A touch is down on the object and has not left it since.
    virtual bool getIsPressed() const { return isPressed_; }
    virtual void setIsPressed(bool pressed) { isPressed_ = pressed; }
    /// The last hit test with discardTouchOnAlphaChannel landed on a fully transparent pixel.
    virtual bool getIsLastTouchOnAlphaChannel() const { return isLastTouchOnAlphaChannel_; }
    virtual const engine::Point2& getInitialPosition() const { return initialPosition_; }
    virtual void setInitialPosition(const engine::Point2& position) { initialPosition_ = position; }
    virtual const engine::Point2& getFinalPosition() const { return finalPosition_; }
    virtual void setFinalPosition(const engine::Point2& position) { finalPosition_ = position; }
    /// Id of the touch that owns the object; -1 when free. Owners that route touches
    /// themselves set it to mark a touch as the object's.
    virtual int getCurrTouchId() const { return currTouchId_; }
    virtual void setCurrTouchId(int id) { currTouchId_ = id; }

    // --- stage ------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    /// The listener the object registers; owned by the object.
    engine::EventListenerTouchOneByOne* touchListener() const { return touchListener_.get(); }
    /// The rectangle part of the hit test, without the alpha sample.
    bool hitsContentRect(const engine::Point2& worldPoint) const;
    /// Forgets the touch in progress: not pressed, free, hold timer stopped.
    void releaseTouch();

private:
    /// The pixel under `localPoint`, or nullopt when it cannot be rendered (no renderer, GL failure).
    std::optional<engine::Pixel4> sampleOwnRendering(const engine::Point2& localPoint);
    /// Registers with the dispatcher as priorityTouch says, moving an existing registration.
    void registerListener();
    void unregisterListener();

    float holdDelay_ = kDefaultHoldDelay;
    bool propagate_ = true;
    int64_t serialNumber_ = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    Selector selectorPressed_;
    Selector selectorHold_;
    Selector selectorRelease_;
    Selector selectorCancelled_;
    int idObject_ = -1;
    int priorityTouch_ = 0;
    bool enabled_ = true;
    bool discardTouchOnAlphaChannel_ = false;
    bool notPassThrough_ = true;
    bool disableDispatcher_ = false;
    bool disableCheckTouchInside_ = false;
    bool noStopAction_ = false;
    std::string filename_;
    bool fromSpriteFrame_ = false;
    bool locked_ = false;
    engine::RefPtr<engine::Action> touchObjAction_;
    bool isPressed_ = false;
    bool isLastTouchOnAlphaChannel_ = false;
    engine::Point2 initialPosition_;
    engine::Point2 finalPosition_;
    int currTouchId_ = -1;
};

}  // namespace dunedig
