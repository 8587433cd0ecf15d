/*
 * Sets up the pickaxe sprite once, then moves it and replays one stored swing for each tap. The
 * size and anchor come from fitToScreen, which also prepares sprites that are not a Pickaxe.
 */
#include "game/site/Pickaxe.h"

#include "engine/actions/Actions.h"

namespace dunedig {

Pickaxe* Pickaxe::create(engine::Size2 screen) { return engine::createAutoreleased<Pickaxe>(screen); }

bool Pickaxe::init(engine::Size2 screen)
{
    if (!engine::Sprite::init(std::string(kPicture))) return false;
    if (getContentSize().height <= 0.f) return false;
    fitToScreen(*this, screen.height);
    setPosition(screen.width / 2.f, screen.height / 2.f);
    using engine::EaseInOut;
    using engine::RotateTo;
    // RotateTo aims at absolute angles, so the second half brings the picture back upright
    // whatever angle it starts from. The member holds a reference, which keeps the action alive
    // between taps.
    swing_ = engine::Sequence::create(EaseInOut::create(RotateTo::create(kSwingHalfSeconds, kSwingDegrees), kSwingEaseRate),
                                      EaseInOut::create(RotateTo::create(kSwingHalfSeconds, 0.f), kSwingEaseRate));
    return swing_ != nullptr;
}

void Pickaxe::fitToScreen(engine::Sprite& sprite, float screenHeight)
{
    const float height = sprite.getContentSize().height;
    // A sprite without height keeps its scale, which avoids a division by zero, but still gets the
    // anchor.
    if (height > 0.f) sprite.setScale(screenHeight * kHeightFactor / height);
    sprite.setAnchorPoint({0.f, 0.f});
}

// The anchor is the handle's end, and the quarter turn lays the upright picture out to its left.
// For a point (300, 200) and a shown height of 200, the handle goes to (500, 200) and the top-left
// corner comes down on (300, 200).
void Pickaxe::swingAt(engine::Point2 point)
{
    // The bounding box's height, as the picture hangs now (upright between swings).
    setPosition(point.x + getBoundingBox().size.height, point.y);
    if (getSwing()) {
        // The same action object serves every tap, so a run still in progress has to be stopped
        // before it is started again.
        stopAction(swing_.get());
        runAction(swing_.get());
    }
}

}  // namespace dunedig
