#pragma once
// The toolkit's push button: a touch object that shrinks (or tints, or swaps to an
// overlay picture) while pressed and clicks on press and release.
//
// Pages react through the touch object's selectors (release, or press for the
// pause box). The look animations carry tag 12: a press that lands while one
// still runs gets neither sound nor look, though its selectors fire. The rest
// scales are taken when the button enters the stage; the looks return to them.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "framework/text/FontRecord.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace dunedig {

class VORLA_LabelTTF;

/// The press animation of a button.
enum enumPressEffect { kPressEffectTint = 0, kPressEffectScale = 1, kPressEffectElasticScale = 2 };

class VORLA_Button : public VORLA_TouchObject {
public:
    /// Tag of every look animation.
    static constexpr int kLookActionTag = 12;
    static constexpr const char* kSoundPress = "tap2_fase1.mp3";
    static constexpr const char* kSoundRelease = "tap2_fase2.mp3";

    /// The picture `file`; autoreleased, null when it cannot be loaded.
    static VORLA_Button* create(const char* file);
    /// With a picture shown instead while pressed (null: none) and a sound played on press
    /// instead of the default pair (null or empty: the pair).
    static VORLA_Button* create(const char* file, const char* overlayFile, const char* tapSound);
    /// The same from frames of the sprite-frame cache.
    static VORLA_Button* createWithSpriteFrameName(const char* frame);
    static VORLA_Button* createWithSpriteFrameName(const char* frame, const char* overlayFrame, const char* tapSound);

    // --- virtual operations, in slot order ---------------------------------------
    /// False when `file` cannot be loaded; a missing overlay is left out.
    virtual bool initWithFile(const char* file, const char* overlayFile, const char* tapSound);
    virtual bool initWithSpritesFrameName(const char* frame, const char* overlayFrame, const char* tapSound);
    /// Runs the pressed look of `effect` (tag 12, replacing a running one).
    virtual void animPressed();
    /// Runs the way back to the rest look (tag 12, replacing a running one).
    virtual void animReleased();
    virtual const std::string& getSoundTap() const { return soundTap_; }
    virtual void setSoundTap(const std::string& sound) { soundTap_ = sound; }
    /// Font size of the text set by setText; 0 without text.
    virtual float getFontDimension() const { return fontDimension_; }
    virtual void setFontDimension(float size) { fontDimension_ = size; }
    virtual const engine::Color3& getLabelColor() const { return labelColor_; }
    virtual int getEffect() const { return effect_; }
    virtual void setEffect(int effect) { effect_ = effect; }
    virtual bool getNoSound() const { return noSound_; }
    virtual void setNoSound(bool noSound) { noSound_ = noSound; }
    /// The factor the last press scaled by (0.95, or 0.985 for big buttons).
    virtual float getPercScale() const { return percScale_; }
    virtual void setPercScale(float perc) { percScale_ = perc; }
    /// Switch and radio modes are not used by the game; stored only, always off.
    virtual bool getSwitchModality() const { return switchModality_; }
    virtual void setSwitchModality(bool on) { switchModality_ = on; }
    virtual bool getRadioButtons() const { return radioButtons_; }
    virtual void setRadioButtons(bool on) { radioButtons_ = on; }

    // --- text on the button --------------------------------------------------------
    /// A centred label of `text` in `font` at `size` points, replacing an earlier one.
    /// False (and no text) when the label cannot be made.
    bool setText(const std::string& text, const _csFont& font, float size);
    void setLabelColor(const engine::Color3& color);
    /// The label set by setText, or null.
    VORLA_LabelTTF* getLabel() const { return label_; }

    /// The overlay picture, or null.
    engine::Sprite* getOverlay() const { return overlay_; }
    float getRestScaleX() const { return restScaleX_; }
    float getRestScaleY() const { return restScaleY_; }

    // --- touch object hooks --------------------------------------------------------
    void eventPressedInternal(engine::Touch* touch) override;
    void eventReleasedInternal(engine::Touch* touch) override;
    void eventCancelledInternal(engine::Touch* touch) override;
    /// A touch silenced by a modal box (no release report) still gets the rest look back.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    /// Takes the current scales (and colour) as the rest look, then registers.
    void onEnter() override;

protected:
    /// The pressed look without sound: overlay shown, or animPressed.
    void showPressedLook();
    /// The rest look without sound: overlay hidden, or animReleased.
    void showReleasedLook();
    void playSound(const char* sound) const;
    /// True when a touch that ends now is one the object owns but will not report.
    bool isSilencedEnd(engine::Touch* touch) const;
    /// Called after a silenced touch has ended or been cancelled.
    virtual void silencedTouchEnded() { showReleasedLook(); }

private:
    bool addOverlay(engine::Sprite* overlay);

    float restScaleX_ = 1.f;
    float restScaleY_ = 1.f;
    engine::Color3 restColor_;
    engine::Sprite* overlay_ = nullptr;  // a child
    std::string soundTap_;
    int effect_ = kPressEffectScale;
    bool noSound_ = false;
    float percScale_ = 0.95f;
    bool switchModality_ = false;
    bool radioButtons_ = false;
    float fontDimension_ = 0.f;
    engine::Color3 labelColor_;
    VORLA_LabelTTF* label_ = nullptr;  // a child
};

}  // namespace dunedig
