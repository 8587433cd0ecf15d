#pragma once
// The hint a site page gives a hesitating player: a cross fades in over the place to
// dig and a half-transparent ghost pickaxe swings twice at it, about 3 s in all.
//
// The two pictures are children of the page the hint is added to; this object only
// points at them and lives as a member of that page.

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace dunedig {

class DiggingHint {
public:
    static constexpr const char* kCrossPicture = "crocetta.png";
    /// Height of the cross as a fraction of the screen height.
    static constexpr float kCrossHeightFactor = 0.125f;
    static constexpr float kFadeSeconds = 0.5f;
    /// How long the cross stays fully shown between its fades.
    static constexpr float kCrossHoldSeconds = 2.f;
    static constexpr uint8_t kGhostOpacity = 150;
    static constexpr int kGhostSwings = 2;
    /// Each half of a ghost swing, seconds.
    static constexpr float kGhostSwingHalfSeconds = 0.5f;
    static constexpr float kGhostSwingEaseRate = 1.f;
    /// A hint lasts this long: fade in, hold (or two swings), fade out.
    static constexpr double kShowSeconds = 3.0;

    /// Makes the cross and the ghost pickaxe, both transparent, and adds them to `parent`
    /// (which owns them) at the given z-orders. False, and nothing added, when either
    /// picture cannot be loaded; the hint then never shows.
    bool addTo(engine::Node& parent, float screenHeight, int crossZOrder, int ghostZOrder);

    /// Shows the hint on `point` (the parent's space): the cross over it, the ghost
    /// pickaxe swinging at it as the player's pickaxe would. Restarts a hint in progress.
    void show(engine::Point2 point);
    /// Stops a hint in progress and makes both pictures transparent at once.
    void cancel();
    /// True while a hint is showing: from show() until its 3 s have passed on the engine's
    /// clock or cancel(). (Timed by the clock because the cross's float-stepped fades may
    /// run a frame past 3 s, and a hint due just as the last one ends must not be lost.)
    bool isShowing() const;

    /// Null before addTo succeeded.
    engine::Sprite* getCross() const { return cross_; }
    engine::Sprite* getGhost() const { return ghost_; }

private:
    engine::Sprite* cross_ = nullptr;  // children of the parent given to addTo
    engine::Sprite* ghost_ = nullptr;
    double shownAt_ = 0.0;
};

}  // namespace dunedig
