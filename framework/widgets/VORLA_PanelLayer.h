#pragma once
// The modal sliding panel with a grey veil: the base of the pause box, the
// notebook, the parental gate and the parents' page.
//
// A subclass runs this initialisation first, then builds its panel node (what
// slides), adds it where it wants it and hands it over with setPanel. While on
// stage the panel layer takes every touch that reaches it (override onTouchBegan
// to let them through) and the back key, which closes it. Its touch objects are
// lifted ahead of its listener when it enters; touch objects added later must be
// lifted by the subclass (ModalTouchPriority::liftTouchObjects with
// getModalChildTouchPriority()), and other listeners placed at a priority below
// getModalTouchPriority().

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "framework/base/Selector.h"
#include "framework/layers/VORLA_Layer.h"
#include "framework/widgets/ModalStage.h"
#include "framework/widgets/ModalTouchPriority.h"

namespace dunedig {

class VORLA_PanelLayer : public VORLA_Layer, public ModalLayerMarker {
public:
    static constexpr const char* kVeilImage = "ui_bckgrayalpha.png";
    static constexpr const char* kSlideSound = "boing.mp3";
    /// Volumes while a panel with turnDownVolume is open, and the ones restored after.
    static constexpr float kLoweredVolume = 0.1f;
    static constexpr float kMusicVolume = 0.2f;
    static constexpr float kEffectsVolume = 1.0f;

    /// Single touch, screen-sized, the veil (transparent), the in and out positions.
    bool init() override;

    // --- virtual operations, in slot order ---------------------------------------
    /// "boing", the veil fades in (when enableBckGray), the panel slides to positionPanelIn.
    virtual void runAnimationOnEnter();
    /// Listeners paused, "boing", the veil fades out, the panel slides to positionPanelOut,
    /// then the layer leaves its parent. A second call while closing does nothing.
    virtual void runCloseAnimationAndRemove();
    /// The close button's reaction: runCloseAnimationAndRemove.
    virtual void onBtnCloseClick(engine::Ref* sender);
    virtual engine::Point2 getPositionPanelIn() const { return positionPanelIn_; }
    virtual void setPositionPanelIn(engine::Point2 position) { positionPanelIn_ = position; }
    virtual engine::Point2 getPositionPanelOut() const { return positionPanelOut_; }
    virtual void setPositionPanelOut(engine::Point2 position) { positionPanelOut_ = position; }
    /// Period of the elastic ease of the slide in.
    virtual float getElasticForceIn() const { return elasticForceIn_; }
    virtual void setElasticForceIn(float period) { elasticForceIn_ = period; }
    virtual bool getEnablePanelAnimationOnEnter() const { return enablePanelAnimationOnEnter_; }
    virtual void setEnablePanelAnimationOnEnter(bool enable) { enablePanelAnimationOnEnter_ = enable; }
    /// Music and effects at 0.1 while open (each unless switched off by the parents).
    virtual bool getTurnDownVolume() const { return turnDownVolume_; }
    virtual void setTurnDownVolume(bool turnDown) { turnDownVolume_ = turnDown; }
    /// The grey veil fades in and out with the panel.
    virtual bool getEnableBckGray() const { return enableBckGray_; }
    virtual void setEnableBckGray(bool enable) { enableBckGray_ = enable; }
    /// On leaving: back key off for the panel and given back to the page.
    virtual bool getEnabledManageKeyBackOnExit() const { return enabledManageKeyBackOnExit_; }
    virtual void setEnabledManageKeyBackOnExit(bool enable) { enabledManageKeyBackOnExit_ = enable; }

    /// Called when the panel leaves the stage; the target is not retained.
    void setClosePanelSelector(engine::Ref* target, SelectorCallback callback);
    /// The node that slides (retained; the subclass adds it as a child itself).
    void setPanel(engine::Node* panel) { panel_ = panel; }
    engine::Node* getPanel() const { return panel_.get(); }
    engine::Sprite* getVeil() const { return veil_; }

    /// The panel or the veil is still animating.
    bool isMoving() const;
    bool isClosing() const { return closing_; }
    /// Fixed priority of the layer's listener while on stage (0 off stage).
    int getModalTouchPriority() const { return modal_.layerPriority(); }
    /// The priority its own touch objects get.
    int getModalChildTouchPriority() const { return modal_.childPriority(); }

    void onEnter() override;
    void onExit() override;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override { return true; }
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    /// What a whole stroke of the back key does: close, unless closing already.
    virtual void onKeyBack();

private:
    Selector closeSelector_;
    engine::RefPtr<engine::Node> panel_;
    engine::Sprite* veil_ = nullptr;  // a child
    engine::Point2 positionPanelIn_;
    engine::Point2 positionPanelOut_;
    float elasticForceIn_ = 0.4f;
    bool enablePanelAnimationOnEnter_ = true;
    bool turnDownVolume_ = false;
    bool enableBckGray_ = true;
    bool enabledManageKeyBackOnExit_ = true;

    bool closing_ = false;
    bool backPressSeen_ = false;
    bool volumeLowered_ = false;
    ModalStage modal_;
};

}  // namespace dunedig
