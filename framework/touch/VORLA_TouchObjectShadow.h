#pragma once
// A touch object that can fade a soft drop shadow in and out under itself,
// for pieces the player lifts and drags.
//
// The shadow is a dark copy of the object's own picture, a child drawn behind
// it (z-order -1), made on the first showShadow().

#include "engine/base/RefPtr.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace dunedig {

class VORLA_TouchObjectShadow : public VORLA_TouchObject {
public:
    /// Opacity the shadow fades to when shown, and (not 0, so it keeps drawing) when hidden.
    static constexpr uint8_t kShownOpacity = 60;
    static constexpr uint8_t kHiddenOpacity = 1;
    /// Seconds of each fade.
    static constexpr float kFadeSeconds = 0.1f;
    /// Tag of the shadow's fade, so that a show and a hide never run at once.
    static constexpr int kFadeActionTag = 1035;

    /// The picture `file`; `filename` = file, scale 1. Autoreleased, null when it cannot be loaded.
    static VORLA_TouchObjectShadow* create(const char* file);
    /// The cached sprite frame `name`; `filename` = name, scale 1. Autoreleased, null when the
    /// cache has no such frame. Its shadow is made from that frame.
    static VORLA_TouchObjectShadow* createWithSpriteFrameName(const char* name);

    /// Fades the shadow in (making it on the first call).
    void showShadow();
    /// Fades the shadow out; nothing when it is not shown.
    void hideShadow();
    bool isShadowShown() const { return shadowShown_; }
    const engine::Point2& getShadowOffset() const { return shadowOffset_; }

    /// Null until the first showShadow().
    virtual engine::Sprite* getShadow() const { return shadow_.get(); }
    /// Replaces the shadow: the old one leaves the object, the new one (retained) is added
    /// behind it unless it has a parent already. Null drops the shadow.
    virtual void setShadow(engine::Sprite* shadow);

private:
    /// From `filename` as a file, else as a cached frame, else the frame shown now.
    engine::Sprite* makeShadowSprite() const;
    void fadeShadowTo(uint8_t opacity);

    engine::Point2 shadowOffset_;
    bool shadowShown_ = false;
    engine::RefPtr<engine::Sprite> shadow_;
};

}  // namespace dunedig
