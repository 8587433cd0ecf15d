#pragma once
// A two-state switch: a picture for "off" with the "on" picture laid over it
// while checked. Every touch that lands on it flips it.
//
// The owner's pressed selector runs before the flip, so it reads getChecked()
// as it was before the touch: a parents' switch that showed "on" stores that
// its sound is now off.

#include "engine/scene/Sprite.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace dunedig {

class VORLA_CheckBox : public VORLA_TouchObject {
public:
    static constexpr const char* kTapSound = "tap2_fase1.mp3";

    /// The switch showing `onImage` over `offImage` while `checked`. Autoreleased; null when
    /// either picture cannot be loaded.
    static VORLA_CheckBox* create(const char* offImage, const char* onImage, bool checked);
    bool init(const char* offImage, const char* onImage, bool checked);

    bool getChecked() const { return checked_; }
    /// Also shows or hides the check image.
    void setChecked(bool checked);
    /// The "on" picture, a child of the box (null only while unset).
    engine::Sprite* getImageCheck() const { return imageCheck_; }
    /// Replaces the "on" picture (becomes a child; null removes it).
    void setImageCheck(engine::Sprite* image);

    /// The flip, after the owner's pressed selector.
    void eventPressedInternal(engine::Touch* touch) override;

private:
    bool checked_ = false;
    engine::Sprite* imageCheck_ = nullptr;  // a child
};

}  // namespace dunedig
