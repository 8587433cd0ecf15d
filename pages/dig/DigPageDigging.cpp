// The rules of play of the dig page: the tap, a trench deepened stage by stage, the
// uncovered find's flight into the backpack, the win, and the digging hint.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/services/Analytics.h"
#include "framework/services/Trace.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "game/GameManager.h"
#include "game/site/DigBursts.h"
#include "game/site/Pickaxe.h"
#include "pages/dig/DigPageLayer.h"

namespace dunedig {

namespace {

// Bursts lie above the trenches (0) and below the front layer (2). A dug-out trench goes to 10,
// over the controls and the pickaxe but under the prize button (90), so its find flies in front of
// the backpack.
constexpr int kZBursts = 1;
constexpr int kZDugOut = 10;
constexpr std::size_t kDustParticles = 20;
constexpr float kDustScale = 10.f;
constexpr std::size_t kDebrisParticles = 100;
constexpr float kDebrisScale = 8.f;
constexpr float kBarSeconds = 1.f;
constexpr float kPulseGrowth = 1.3f;
constexpr float kPulseHalfSeconds = 0.6f;
constexpr float kFlightRate = 2.f;
constexpr float kShrink = 0.5f;
constexpr float kWinFadeSeconds = 0.3f;
constexpr float kPrizeElasticPeriod = 0.4f;

}  // namespace

bool DigPageLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // The page fills the window from its origin: window pixels are page coordinates.
    return dig(touch->getLocation());
}

bool DigPageLayer::isOnButton(engine::Point2 point) const
{
    // The hidden forward arrow counts too: a tap there is the arrow's, which ignores it.
    for (VORLA_TouchObject* button :
         {static_cast<VORLA_TouchObject*>(arrows_.back), static_cast<VORLA_TouchObject*>(arrows_.forward),
          static_cast<VORLA_TouchObject*>(prizeButton_)}) {
        if (button && button->containsTouchLocation(point)) return true;
    }
    return false;
}

bool DigPageLayer::dig(engine::Point2 point)
{
    if (isOnButton(point)) return false;
    // The count falls when a find is caught, not when it is uncovered, so the player can still
    // swing while the last one is in flight.
    if (findsRemaining_ == 0) return false;
    // A tap during a swing is dropped, not queued: the length of the swing limits how fast a
    // trench can be deepened.
    if (!pickaxe_ || pickaxe_->isSwinging()) return false;
    pickaxe_->swingAt(point);
    creatures_.hitTest(point);

    const float toolScale = pickaxe_->getScaleY();
    DustPuffLook dust;
    dust.particles = kDustParticles;
    dust.startColor = scenery_->dustStart;
    dust.endColor = scenery_->dustEnd;
    dust.scale = toolScale * kDustScale;
    launchDustPuff(*this, point, kZBursts, dust);

    CunettaObj* trench = getCunetta(point);
    if (!trench || trench->getLocked()) {
        if (digSounds_.tryStart()) playDigSound(kMissSound);
        return false;
    }
    // Only a tap that digs earns the full six ticks again; misses and taps on a locked trench let
    // the countdown run on.
    ghostCountdown_ = kHintTicks;
    hint_.cancel();
    DebrisLook debris;
    debris.particles = kDebrisParticles;
    debris.startColor = scenery_->debrisStart;
    debris.endColor = scenery_->debrisEnd;
    debris.scale = toolScale * kDebrisScale;
    launchDebris(*this, point, kZBursts, debris);
    if (digSounds_.tryStart()) playDigSound(("dig" + std::to_string(engine::Random::rand() % 2 + 1) + ".mp3").c_str());
    digInto(trench);
    return true;
}

// Bypasses the page's own playEffect, so currentEffectId_ keeps naming the creature's voice and a
// hit can still silence that one.
void DigPageLayer::playDigSound(const char* file) { VORLA_AudioEngine::sharedInstance()->playEffect(file); }

CunettaObj* DigPageLayer::getCunetta(engine::Point2 point) const
{
    for (CunettaObj* trench : trenches_) {
        if (trench->getTerra()->containsTouchLocation(point)) return trench;
    }
    return nullptr;
}

void DigPageLayer::digInto(CunettaObj* trench)
{
    if (trench->dig() != CunettaObj::DigStep::DugOut) return;
    Trace& trace = Trace::getInstance();
    if (trace.isOpen()) {
        // Searched in allTrenches_, from which nothing is erased, so the number written is the
        // trench's creation index however many were dug out before.
        const auto made = std::find(allTrenches_.begin(), allTrenches_.end(), trench);
        trace.write("dug-out", {{"trench", made - allTrenches_.begin()}, {"find", !trench->getEmpty()}});
    }
    reorderChild(trench, kZDugOut);
    // Once out of this list the trench can no longer be found by a tap or chosen for the hint. The
    // search succeeds because getCunetta took the trench from this same list.
    trenches_.erase(std::find(trenches_.begin(), trenches_.end(), trench));
    if (!trench->getEmpty()) uncover(trench);
}

void DigPageLayer::uncover(CunettaObj* trench)
{
    using namespace engine;
    progress_ += progressStep_;
    // The threshold sits below 100 because the steps are added as floats: three finds add 33.33
    // each, and the sum may miss 100 slightly. It still lies above the last step but one, 88.9
    // with nine finds.
    const bool last = progress_ >= kFullProgress;
    if (bar_) bar_->runAction(ProgressTo::create(kBarSeconds, last ? 100.f : progress_));
    if (last) {
        VORLA_AudioEngine::sharedInstance()->playEffect(kLastFindSound);
        if (barFullBackground_) barFullBackground_->setVisible(true);
        unschedule(kHintTimerKey);
    }

    const float s = trench->getScale();
    auto pulse = [s] {
        return Sequence::create(ScaleTo::create(kPulseHalfSeconds, kPulseGrowth * s), ScaleTo::create(kPulseHalfSeconds, s));
    };
    // Two pulses of 0.6 s up and 0.6 s down last 2.4 s, the same as kPulseSeconds, which delays
    // the flight and the shrinking below. Change one without the other and the two scalings
    // overlap or leave a gap.
    trench->runAction(Sequence::create(pulse(), pulse()));

    Point2 target(getScreenSize().width, 0.f);
    if (backpack_) {
        const Size2 pack = backpack_->getBoundingBox().size;
        // The backpack is anchored at its lower right corner, so this is the middle of its width,
        // near its top: a box of 200 by 300 gives a point 100 left of the corner and 270 up.
        target = backpack_->getPosition() + Point2(-0.5f * pack.width, 0.9f * pack.height);
    }
    // The catch comes 2.4 + 2 + 0.5 = 4.9 s after the uncovering. Other trenches can be dug
    // meanwhile, so several finds may be on their way, each reporting its own catch.
    trench->runAction(Sequence::create(DelayTime::create(kPulseSeconds),
                                       EaseInOut::create(MoveTo::create(kFlightSeconds, target), kFlightRate),
                                       FadeOut::create(kFadeSeconds), CallFunc::create([this] { catchObject(); })));
    trench->runAction(Sequence::create(DelayTime::create(kPulseSeconds), ScaleTo::create(kFlightSeconds, kShrink * s)));
}

void DigPageLayer::catchObject()
{
    using namespace engine;
    if (findsRemaining_ <= 0) return;
    // Everything below runs once, on the catch that brings the count to zero.
    if (--findsRemaining_ > 0) return;

    if (pickaxe_) pickaxe_->runAction(FadeOut::create(kWinFadeSeconds));
    for (VORLA_ButtonDoubleConfirm* arrow : {arrows_.back, arrows_.forward}) {
        if (!arrow) continue;
        arrow->runAction(FadeOut::create(kWinFadeSeconds));
        arrow->removeFromDispatcher();
    }
    VORLA_AudioEngine::sharedInstance()->playEffect(kWinSound);
    if (prizeButton_) {
        prizeButton_->runAction(Sequence::create(
            DelayTime::create(kPrizeDelay), CallFunc::create([this] { buttonAvantiIn(); }),
            EaseElasticOut::create(ScaleTo::create(kPrizeGrowSeconds, winScale_), kPrizeElasticPeriod)));
    }
    Analytics::logEvent("Dig", "End", std::to_string(GameManager::sharedInstance().getKey()));
}

void DigPageLayer::buttonAvantiIn() { VORLA_AudioEngine::sharedInstance()->playEffect(kPrizeSound); }

// --- the hint ------------------------------------------------------------------------------

void DigPageLayer::countTickUpdate(float dt)
{
    // Starting from 3, the countdown reaches 0 on the third tick. It then restarts at six even if
    // showPicconeGhost shows nothing because a hint is already up.
    if (--ghostCountdown_ > 0) return;
    ghostCountdown_ = kHintTicks;
    showPicconeGhost();
}

void DigPageLayer::showPicconeGhost()
{
    if (hint_.isShowing() || findsRemaining_ < 1) return;
    std::vector<CunettaObj*> withFind;
    for (CunettaObj* trench : trenches_) {
        if (!trench->getEmpty()) withFind.push_back(trench);
    }
    if (withFind.empty()) return;
    // Uniform among the trenches with a find, as drawing from all until one has a find
    // would be, without the loop.
    CunettaObj* chosen = withFind[static_cast<size_t>(engine::Random::rand()) % withFind.size()];
    hint_.show(chosen->getPosition());
}

}  // namespace dunedig
