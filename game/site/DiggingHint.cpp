/*
 * Runs the digging hint on two sprites that addTo creates once and show reuses each time. Showing
 * first cancels what is in progress, then starts one action sequence on the cross and one on the
 * ghost, both planned to last kShowSeconds. Until addTo has succeeded both pointers are null, and
 * show and cancel do nothing.
 */
#include "game/site/DiggingHint.h"

#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "game/site/Pickaxe.h"

namespace dunedig {

bool DiggingHint::addTo(engine::Node& parent, float screenHeight, int crossZOrder, int ghostZOrder)
{
    engine::Sprite* cross = engine::Sprite::create(kCrossPicture);
    engine::Sprite* ghost = engine::Sprite::create(Pickaxe::kPicture);
    // Both pictures are checked before either is added, so a failure leaves the parent unchanged
    // and the members null.
    if (!cross || !ghost || cross->getContentSize().height <= 0.f) return false;
    // On a screen 800 high the cross is 100 high, so a picture of 200 gets scale 0.5.
    cross->setScale(screenHeight * kCrossHeightFactor / cross->getContentSize().height);
    cross->setAnchorPoint({0.5f, 0.5f});
    cross->setOpacity(0);
    Pickaxe::fitToScreen(*ghost, screenHeight);
    ghost->setOpacity(0);
    parent.addChild(cross, crossZOrder);
    parent.addChild(ghost, ghostZOrder);
    cross_ = cross;
    ghost_ = ghost;
    return true;
}

void DiggingHint::show(engine::Point2 point)
{
    if (!cross_ || !ghost_) return;
    using namespace engine;
    cancel();
    shownAt_ = engine::Clock::instance().gameTime();
    cross_->setPosition(point);
    // The cross takes 0.5 + 2 + 0.5 = 3 s. The ghost below takes 0.5 s, two swings of 1 s and 0.5
    // s, also 3 s. Changing one of these times means changing the other sequence and kShowSeconds
    // too.
    cross_->runAction(Sequence::create(FadeIn::create(kFadeSeconds), DelayTime::create(kCrossHoldSeconds),
                                       FadeOut::create(kFadeSeconds)));

    // A cancelled hint may have left the ghost tilted. It must be upright before its bounding box
    // is read, because a tilted box has another height and would shift the swing off the point.
    ghost_->setRotation(0.f);
    // Upright, the ghost is as high as the player's pickaxe: the same offset as a real swing.
    ghost_->setPosition(point.x + ghost_->getBoundingBox().size.height, point.y);
    auto swing = [] {
        return Sequence::create(
            EaseInOut::create(RotateTo::create(kGhostSwingHalfSeconds, Pickaxe::kSwingDegrees), kGhostSwingEaseRate),
            EaseInOut::create(RotateTo::create(kGhostSwingHalfSeconds, 0.f), kGhostSwingEaseRate));
    };
    ghost_->runAction(Sequence::create(FadeTo::create(kFadeSeconds, kGhostOpacity),
                                       Repeat::create(swing(), kGhostSwings), FadeTo::create(kFadeSeconds, 0)));
}

void DiggingHint::cancel()
{
    for (engine::Sprite* picture : {cross_, ghost_}) {
        if (!picture) continue;
        picture->stopAllActions();
        picture->setOpacity(0);
    }
}

bool DiggingHint::isShowing() const
{
    // A frame that lands on the end counts as the end.
    constexpr double kEndTolerance = 1e-4;
    // cancel() stops the cross's actions, so the first test turns false at once without touching
    // shownAt_. The second ends the hint on time even if a fade still runs.
    return cross_ && cross_->getNumberOfRunningActions() > 0 &&
           engine::Clock::instance().gameTime() - shownAt_ < kShowSeconds - kEndTolerance;
}

}  // namespace dunedig
