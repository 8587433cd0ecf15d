#pragma once
// The player's pickaxe on the site pages (entrance, dig): it hangs from its lower-left
// corner, the end of the handle, and swings a quarter turn towards the touched point
// and back. The swing is made once and reused for every tap.

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace dunedig {

class Pickaxe : public engine::Sprite {
public:
    static constexpr const char* kPicture = "piccone.png";
    /// Height on screen as a fraction of the screen height.
    static constexpr float kHeightFactor = 0.25f;
    static constexpr float kSwingDegrees = -90.f;
    /// Each half of the swing (down and back up), seconds.
    static constexpr float kSwingHalfSeconds = 0.15f;
    static constexpr float kSwingEaseRate = 0.3f;

    /// "piccone.png" at a quarter of `screen`'s height, anchored at its lower-left corner,
    /// in the middle of the screen. Autoreleased; null when the picture cannot be loaded.
    static Pickaxe* create(engine::Size2 screen);
    bool init(engine::Size2 screen);

    /// Gives `sprite` (a pickaxe picture) the pickaxe's size and anchor for a screen
    /// `screenHeight` high; used for the ghost pickaxe of the digging hint too.
    static void fitToScreen(engine::Sprite& sprite, float screenHeight);

    /// True while any action runs on it: the swing, or a fade its page started.
    bool isSwinging() const { return getNumberOfRunningActions() > 0; }
    /// Moves the pickaxe so that, at the turn of the swing, the top-left corner of the
    /// picture lies on `point` (parent space), and runs the swing (0.3 s). A swing still
    /// running is restarted from there; pages ask isSwinging() first.
    void swingAt(engine::Point2 point);
    /// The height of the picture as shown upright (the offset swingAt applies).
    float shownHeight() const { return getContentSize().height * getScaleY(); }

    /// The retained swing, reused by every swingAt.
    engine::Action* getSwing() const { return swing_.get(); }

private:
    engine::RefPtr<engine::Action> swing_;
};

}  // namespace dunedig
