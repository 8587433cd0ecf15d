/*
 * Loads a scenery's hole pictures as square frames, with one side length measured on the very
 * first picture and used for both styles, so that frames can be swapped without a change of size.
 */
#include "pages/dig/HoleFrames.h"

#include "engine/scene/Sprite.h"

namespace dunedig {

namespace {

constexpr int kStages = 6;

}  // namespace

HoleFrames loadHoleFrames(const DigScenery& scenery)
{
    HoleFrames frames;
    engine::RefPtr<engine::Sprite> first(engine::Sprite::create(holePictureName(scenery, 1, 0)));
    if (!first) return frames;
    const float side = first->getContentSize().width;
    // Written as a negation so that a NaN width is refused along with zero.
    if (!(side > 0.f)) return frames;
    const engine::Rect2 square(0.f, 0.f, side, side);
    for (int style = 1; style <= 2; ++style) {
        HoleSequence& sequence = style == 1 ? frames.first : frames.second;
        for (int stage = 0; stage < kStages; ++stage) {
            if (engine::SpriteFrame* frame = engine::SpriteFrame::create(holePictureName(scenery, style, stage), square)) {
                // A skipped picture moves the later ones down: without stage 2, entry 2 holds
                // stage 3.
                sequence.emplace_back(frame);
            }
        }
    }
    return frames;
}

}  // namespace dunedig
