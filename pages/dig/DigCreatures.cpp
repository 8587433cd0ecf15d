/*
 * Makes the creature sprites once, parks them off-screen and then runs a chain of appearances,
 * picking a random kind and pause for each. An appearance is a set of timed actions, and the one
 * that moves the creature ends in next(), which picks the following appearance. A hit must keep
 * that chain single: it either leaves the moving action alone or removes it and starts a reaction
 * that ends in next() itself. Walkers are guarded against a second hit by their action tag, the
 * other creatures by the shared creatureHit_ flag. create() has to run first, since the rest
 * relies on its sprites, screen size and voice node.
 */
#include "pages/dig/DigCreatures.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/services/Trace.h"

namespace dunedig {

namespace {

struct CreatureLook {
    DigCreatures::Kind kind;
    const char* firstFrame;
    // Height of the sprite as a fraction of the screen height.
    float heightFactor;
    engine::Point2 anchor;
    int zOrder;
    /// The walk-cycle a walker runs for the life of the page; null for the others.
    const char* walkCycle;
};

// In the order they are made, which is also the drawing order among equals.
constexpr CreatureLook kLooks[DigCreatures::kKinds] = {
    {DigCreatures::Scorpion, "anim_scorpione_01.png", 0.2f, {0.5f, 0.5f}, 1, "Scorpione"},
    {DigCreatures::Scarab, "anim_scarabeo_01.png", 0.1f, {0.5f, 0.5f}, 1, "Scarabeo"},
    {DigCreatures::Spider, "anim_ragno_01.png", 0.1f, {0.5f, 0.5f}, 1, "Ragno"},
    {DigCreatures::Egyptian, "anim_egiziano_01.png", 0.4f, {0.5f, 0.1f}, 11, nullptr},
    {DigCreatures::Crocodile, "anim_coccodrillo_01.png", 0.4f, {0.5f, 0.1f}, 11, nullptr},
    {DigCreatures::Mummy, "anim_mummia_01.png", 0.4f, {0.5f, 0.1f}, 11, nullptr},
    {DigCreatures::Snake, "anim_serpente_01.png", 0.4f, {0.5f, 0.5f}, 11, nullptr},
};

constexpr float kWalkCycleSecondsPerFrame = 0.1f;

constexpr float kPeekSeconds = 1.f;
constexpr float kPeekRate = 2.f;
constexpr float kPeekTilt = 10.f;
constexpr float kCrocodileStay = 3.f;
constexpr float kMummyStay = 1.5f;
// Counted from the end of the pause, so the crocodile is heard while it is still sliding in, 0.7 s
// into a move of 1 s.
constexpr float kCrocodileVoiceDelay = 0.7f;
constexpr float kEgyptianVoiceDelay = 0.7f;
constexpr float kEgyptianWalkFrameSeconds = 0.3f;
constexpr unsigned kEgyptianWalkLoops = 8;
constexpr float kSnakeRiseSeconds = 3.f;
constexpr unsigned kSnakeLoops = 2;

constexpr float kStartledSeconds = 1.f;
constexpr float kEgyptianHitFrameSeconds = 0.15f;
constexpr unsigned kEgyptianHitLoops = 12;
constexpr float kCrocodileFallTurn = 90.f;
constexpr float kCrocodileFallTurnSeconds = 0.8f;
// This depth, like the snake's jump height and sink depth below, is a multiple of the sprite's
// bounding-box height, so the reactions scale with the screen.
constexpr float kCrocodileFallDepth = 0.8f;
constexpr float kSnakeJumpSeconds = 0.1f;
constexpr float kSnakeJumpHeight = 0.2f;
constexpr float kSnakeJumpRate = 0.3f;
constexpr float kSnakeSinkSeconds = 0.5f;
constexpr float kSnakeSinkDepth = 0.5f;
constexpr float kSnakeSinkPeriod = 1.2f;

using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::Point2;
using engine::Sequence;

// Hands the same action back, so a tag can be set inside the runAction() call. Hits use the tags
// to remove one action and leave the sprite's others running.
engine::Action* tagged(engine::Action* action, int tag)
{
    if (action) action->setTag(tag);
    return action;
}

FiniteTimeAction* easedMove(float seconds, Point2 to)
{
    return engine::EaseInOut::create(engine::MoveTo::create(seconds, to), kPeekRate);
}

FiniteTimeAction* easedTurn(float seconds, float degrees)
{
    return engine::EaseInOut::create(engine::RotateTo::create(seconds, degrees), kPeekRate);
}

// Leaves the current picture in place when the frame is not in the cache.
void showFrame(engine::Sprite* sprite, const char* name)
{
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        sprite->setSpriteFrame(frame);
    }
}

/// Hit sounds go straight to the audio facade: a later hit must not cut them off.
void playHitSound(const char* file) { VORLA_AudioEngine::sharedInstance()->playEffect(file); }

}  // namespace

// --- creation --------------------------------------------------------------------------

bool DigCreatures::create(engine::Node& page, engine::Size2 screen, CreatureVoice& voice)
{
    voice_ = &voice;
    screen_ = screen;
    engine::AnimationCache& animations = engine::AnimationCache::getInstance();
    animations.addAnimationsWithFile(kAnimationsFile);

    // Carries delayed voices and the retry for a creature without a sprite, so these timers run
    // apart from the sprites' own actions and need their own stop in stopAppearance().
    voiceNode_ = engine::Node::create();
    page.addChild(voiceNode_);

    bool any = false;
    for (const CreatureLook& look : kLooks) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(look.firstFrame);
        // A creature without a frame, or with one of no height, is skipped, which also keeps the
        // division below from dividing by zero. The start and hit code therefore checks for a null
        // sprite.
        if (!sprite || !(sprite->getContentSize().height > 0.f)) continue;
        // On a screen 800 high, a frame 200 high with factor 0.4 gets scale 1.6 and stands 320
        // high.
        sprite->setScale(screen.height / sprite->getContentSize().height * look.heightFactor);
        sprite->setAnchorPoint(look.anchor);
        sprite->setPosition(-screen.width, 0.f);
        page.addChild(sprite, look.zOrder);
        sprites_[look.kind] = sprite;
        any = true;
        if (!look.walkCycle) continue;
        if (engine::Animation* cycle = animations.getAnimation(look.walkCycle)) {
            // The cycle is started here and nowhere else, without a tag, so whatever stops a
            // walker must spare it; otherwise the walker would slide along without moving its
            // legs.
            cycle->setDelayPerUnit(kWalkCycleSecondsPerFrame);
            if (auto* animate = engine::Animate::create(cycle)) sprite->runAction(engine::RepeatForever::create(animate));
        }
    }
    return any;
}

// --- appearances -----------------------------------------------------------------------

void DigCreatures::runRandomAnimation()
{
    const float pause = engine::Random::uniform(kPauseMin, kPauseMax);
    const auto kind = static_cast<Kind>(engine::Random::arc4random() % kKinds);
    startAppearance(kind, pause);
}

void DigCreatures::startAppearance(Kind kind, float pause)
{
    // Cleared at the start of an appearance, so the hit flag covers one appearance and the next
    // creature can be hit again.
    creatureHit_ = false;
    current_ = kind;
    static constexpr const char* kNames[kKinds] = {"scorpion", "scarab", "crocodile", "egyptian",
                                                   "mummy",    "snake",  "spider"};
    Trace& trace = Trace::getInstance();
    if (trace.isOpen()) trace.write("creature", {{"kind", kNames[kind]}, {"pause", pause}});
    if (!sprites_[kind]) {
        // Choosing again after a pause keeps a damaged pack from spinning in one frame.
        voiceNode_->runAction(Sequence::create(DelayTime::create(pause), next()));
        return;
    }
    switch (kind) {
        case Scorpion:
        case Scarab:
        case Spider:
            startWalker(kind, pause);
            break;
        case Crocodile:
        case Mummy:
            startPeeker(kind, pause);
            break;
        case Egyptian:
            startEgyptian(pause);
            break;
        case Snake:
            startSnake(pause);
            break;
    }
}

void DigCreatures::stopAppearance()
{
    for (int kind = 0; kind < kKinds; ++kind) {
        engine::Sprite* sprite = sprites_[kind];
        if (!sprite) continue;
        // Walkers lose just their crossing or their flight, because their endless walk cycle has
        // to survive. The other creatures get tag 0 here and can be stopped completely, as their
        // actions are created anew for an appearance.
        if (const int tag = walkTag(static_cast<Kind>(kind))) {
            sprite->stopAllActionsByTag(tag);
            sprite->stopAllActionsByTag(kReactionTag);
        } else {
            sprite->stopAllActions();
        }
        sprite->setPosition(-screen_.width, 0.f);
    }
    // Also drops a pending retry; left running, it would start a new appearance after the stop.
    voiceNode_->stopAllActions();
}

void DigCreatures::startWalker(Kind kind, float pause)
{
    engine::Sprite* walker = sprites_[kind];
    const WalkerPath path = walkerPath(static_cast<int>(engine::Random::arc4random() & 3u), screen_,
                                       walker->getBoundingBox().size.height);
    // Kept for hitWalker(), which needs the start and end to work out how much of the crossing
    // remains.
    paths_[kind] = path;
    walker->setPosition(path.start);
    // The pause is spent at the start point, outside the screen. The tag covers the whole
    // sequence, next() included, so removing it by tag also removes the link to the following
    // appearance.
    walker->runAction(tagged(Sequence::create(DelayTime::create(pause),
                                              engine::MoveTo::create(kCrossingSeconds, path.end), next()),
                             walkTag(kind)));
    // Turned at once rather than by a rotation of no length: it waits off-screen either way.
    walker->setRotation(walkerFacing(path.start, path.end));
}

// Lets the mummy or crocodile lean in from the left edge, stay and withdraw. Slide and tilt are
// separate sequences with equal timings, so they run in step, and just the slide ends in next().
// Animation and voice are tagged actions of their own, so a hit can end them without touching the
// slide.
void DigCreatures::startPeeker(Kind kind, float pause)
{
    engine::Sprite* peeker = sprites_[kind];
    const bool mummy = kind == Mummy;
    // A crocodile that was hit ends its fall turned by 90 degrees, so the rotation is reset before
    // the box is measured and the new peek begins.
    peeker->setRotation(0.f);
    const engine::Size2 size = peeker->getBoundingBox().size;
    // With the anchor at mid-width, a peeker 300 wide waits at x -150 with its right edge on the
    // screen's left edge, and peeks at x 150, fully inside.
    const Point2 hidden{-0.5f * size.width, -0.2f * size.height};
    const Point2 peek{0.5f * size.width, 0.f};
    const float stay = mummy ? kMummyStay : kCrocodileStay;
    peeker->setPosition(hidden);
    showFrame(peeker, mummy ? "anim_mummia_01.png" : "anim_coccodrillo_01.png");

    peeker->runAction(Sequence::create(DelayTime::create(pause), easedMove(kPeekSeconds, peek), DelayTime::create(stay),
                                       easedMove(kPeekSeconds, hidden), next()));
    peeker->runAction(Sequence::create(DelayTime::create(pause), easedTurn(kPeekSeconds, kPeekTilt),
                                       DelayTime::create(stay), easedTurn(kPeekSeconds, 0.f)));
    if (mummy) {
        // Starts 1.5 s after the pause, half a second after the mummy has finished sliding in.
        peeker->runAction(tagged(Sequence::create(DelayTime::create(pause), DelayTime::create(kMummyStay),
                                                  animation("Mummia")),
                                 kPeekAnimationTag));
        peeker->runAction(tagged(Sequence::create(DelayTime::create(pause), DelayTime::create(kMummyStay),
                                                  voice("Mummia.mp3")),
                                 kPeekVoiceTag));
    } else {
        peeker->runAction(
            tagged(Sequence::create(DelayTime::create(pause), animation("Coccodrillo")), kPeekAnimationTag));
        peeker->runAction(tagged(Sequence::create(DelayTime::create(pause), DelayTime::create(kCrocodileVoiceDelay),
                                                  voice("Coccodrillo.mp3")),
                                 kPeekVoiceTag));
    }
}

void DigCreatures::startEgyptian(float pause)
{
    engine::Sprite* egyptian = sprites_[Egyptian];
    // Clears what an earlier appearance may have left, such as startled loops that outlast the run
    // off-screen and would play over the new walk.
    egyptian->stopAllActions();
    const float w = egyptian->getBoundingBox().size.width;
    egyptian->setPosition(-w, 0.f);
    showFrame(egyptian, "anim_egiziano_01.png");
    egyptian->runAction(Sequence::create(DelayTime::create(pause),
                                         engine::MoveTo::create(kCrossingSeconds, {screen_.width + w, 0.f}), next()));
    if (engine::Animation* walk = engine::AnimationCache::getInstance().getAnimation("Egiziano")) {
        // Delay and loops go onto the cached animation before animation() below builds the action
        // from it.
        walk->setDelayPerUnit(kEgyptianWalkFrameSeconds);
        walk->setLoops(kEgyptianWalkLoops);
    }
    egyptian->runAction(
        tagged(Sequence::create(DelayTime::create(pause), animation("Egiziano")), kPeekAnimationTag));
    voiceNode_->runAction(Sequence::create(DelayTime::create(pause), DelayTime::create(kEgyptianVoiceDelay),
                                           voice("Egiziano1.mp3")));
}

void DigCreatures::startSnake(float pause)
{
    engine::Sprite* snake = sprites_[Snake];
    const engine::Size2 size = snake->getBoundingBox().size;
    const float w = size.width;
    const float h = size.height;
    // Keeps the snake clear of the left edge and within the left 80 % of the screen: width 100 on
    // a screen 1000 wide gives 50 to 750.
    const float x0 = engine::Random::uniform(0.5f * w, 0.8f * screen_.width - 0.5f * w);
    // The anchor is the centre, so at -0.5 h the snake is just below the screen, and at 0.2 h the
    // upper 70 % of it shows. The alternating x offsets make it sway as it climbs.
    const std::vector<Point2> rise{{x0, -0.5f * h},
                                   {x0 + 0.2f * w, -0.4f * h},
                                   {x0 - 0.2f * w, -0.2f * h},
                                   {x0 + 0.2f * w, 0.f},
                                   {x0 - 0.2f * w, 0.2f * h}};
    // The same points backwards, so the descent begins exactly where the rise ended.
    const std::vector<Point2> sink(rise.rbegin(), rise.rend());
    snake->setPosition(rise.front());
    showFrame(snake, "anim_serpente_01.png");
    snake->runAction(Sequence::create(DelayTime::create(pause), engine::CatmullRomTo::create(kSnakeRiseSeconds, rise),
                                      engine::CatmullRomTo::create(kSnakeRiseSeconds, sink), next()));
    if (engine::Animation* wriggle = engine::AnimationCache::getInstance().getAnimation("Serpente")) {
        wriggle->setLoops(kSnakeLoops);
    }
    snake->runAction(tagged(Sequence::create(DelayTime::create(pause), animation("Serpente")), kPeekAnimationTag));
    voiceNode_->runAction(Sequence::create(DelayTime::create(pause), voice("serpente.mp3")));
}

// --- hits --------------------------------------------------------------------------------

void DigCreatures::hitTest(Point2 point)
{
    // Walkers are tested without the flag, because hitWalker() checks for itself whether the
    // walker is still crossing. Boxes are tested independently, so one tap can reach several
    // creatures.
    if (isHit(Scorpion, point)) hitWalker(Scorpion);
    if (isHit(Scarab, point)) hitWalker(Scarab);
    if (isHit(Spider, point)) hitWalker(Spider);
    if (isHit(Mummy, point) && !creatureHit_) hitMummy();
    if (isHit(Crocodile, point) && !creatureHit_) hitCrocodile();
    if (isHit(Snake, point) && !creatureHit_) hitSnake();
    if (isHit(Egyptian, point) && !creatureHit_) hitEgyptian();
}

bool DigCreatures::isHit(Kind kind, Point2 point) const
{
    const engine::Sprite* sprite = sprites_[kind];
    return sprite && sprite->isVisible() && sprite->getBoundingBox().containsPoint(point);
}

void DigCreatures::hitWalker(Kind kind)
{
    engine::Sprite* walker = sprites_[kind];
    const int tag = walkTag(kind);
    // The flight runs under a different tag, so a walker already fleeing is ignored here and its
    // hit sound is not repeated.
    if (!walker->getActionByTag(tag)) return;
    // The crossing must go before the flight starts: both end in next(), and two live sequences
    // would leave two chains of appearances running.
    walker->stopAllActionsByTag(tag);
    const WalkerPath& path = paths_[kind];
    const float seconds = fleeingWalkerSeconds(path, walker->getPosition(), kCrossingSeconds);
    walker->runAction(
        tagged(Sequence::create(engine::MoveTo::create(seconds, path.end), next()), kReactionTag));
    playHitSound(kind == Scorpion ? "colpito_1.mp3" : kind == Scarab ? "colpito_3.mp3" : "colpito_5.mp3");
}

void DigCreatures::hitMummy()
{
    engine::Sprite* mummy = sprites_[Mummy];
    creatureHit_ = true;
    // Just the animation and the voice are stopped. The slide goes on, so the mummy withdraws on
    // its original schedule and that sequence still calls next(); adding another here would start
    // a second chain.
    mummy->stopAllActionsByTag(kPeekAnimationTag);
    mummy->stopAllActionsByTag(kPeekVoiceTag);
    showFrame(mummy, "anim_mummia_colpito.png");
    voice_->stopCurrentEffect();
    playHitSound("colpito_6.mp3");
}

void DigCreatures::hitCrocodile()
{
    engine::Sprite* crocodile = sprites_[Crocodile];
    creatureHit_ = true;
    // This removes the slide together with its next(), so the fall below has to end in a next() of
    // its own. The turn takes 0.8 s and the fall 1 s, so the turn is over before the next
    // appearance is chosen.
    crocodile->stopAllActions();
    showFrame(crocodile, "anim_coccodrillo_colpito.png");
    crocodile->runAction(
        engine::EaseSineIn::create(engine::RotateTo::create(kCrocodileFallTurnSeconds, kCrocodileFallTurn)));
    const Point2 down{crocodile->getPositionX(), -kCrocodileFallDepth * crocodile->getBoundingBox().size.height};
    crocodile->runAction(Sequence::create(easedMove(kPeekSeconds, down), next()));
    voice_->stopCurrentEffect();
    playHitSound("colpito_7.mp3");
}

void DigCreatures::hitSnake()
{
    engine::Sprite* snake = sprites_[Snake];
    creatureHit_ = true;
    snake->stopAllActions();
    showFrame(snake, "anim_serpente_colpito.png");
    const float x = snake->getPositionX();
    const float h = snake->getBoundingBox().size.height;
    // Jumps to 0.2 h in a tenth of a second, then drops to -0.5 h, where the snake is out of sight
    // again. Holding x fixed turns the sway into a straight fall.
    snake->runAction(Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(kSnakeJumpSeconds, {x, kSnakeJumpHeight * h}), kSnakeJumpRate),
        engine::EaseElasticIn::create(engine::MoveTo::create(kSnakeSinkSeconds, {x, -kSnakeSinkDepth * h}),
                                      kSnakeSinkPeriod),
        next()));
    voice_->stopCurrentEffect();
    playHitSound("colpito_4.mp3");
}

void DigCreatures::hitEgyptian()
{
    engine::Sprite* egyptian = sprites_[Egyptian];
    creatureHit_ = true;
    egyptian->stopAllActions();
    voice_->stopCurrentEffect();
    showFrame(egyptian, "anim_egiziano_04.png");
    playHitSound("colpito_10.mp3");
    const float w = egyptian->getBoundingBox().size.width;
    const float seconds = hurryingEgyptianSeconds(screen_.width, w, egyptian->getPositionX(), kCrossingSeconds);
    CreatureVoice* channel = voice_;
    // Stands startled for one second, then runs off from where he was hit. The animation and voice
    // below wait for the same second, and the voice is cut once he is past the right edge.
    egyptian->runAction(tagged(
        Sequence::create(DelayTime::create(kStartledSeconds),
                         engine::MoveTo::create(seconds, {screen_.width + w, egyptian->getPositionY()}),
                         engine::CallFunc::create([channel] { channel->stopCurrentEffect(); }), next()),
        kReactionTag));
    if (engine::Animation* startled = engine::AnimationCache::getInstance().getAnimation("EgizianoColpito")) {
        startled->setDelayPerUnit(kEgyptianHitFrameSeconds);
        startled->setLoops(kEgyptianHitLoops);
    }
    egyptian->runAction(Sequence::create(DelayTime::create(kStartledSeconds), animation("EgizianoColpito")));
    voiceNode_->runAction(Sequence::create(DelayTime::create(kStartledSeconds), voice("Egiziano2.mp3")));
}

// --- pieces ------------------------------------------------------------------------------

FiniteTimeAction* DigCreatures::next()
{
    // The callback holds `this`, so the object must outlive the running sequences or end them
    // first with stopAppearance().
    return engine::CallFunc::create([this] { runRandomAnimation(); });
}

FiniteTimeAction* DigCreatures::voice(const char* file)
{
    CreatureVoice* channel = voice_;
    // The pointer is captured, not the text, so `file` must stay valid until the action fires; the
    // callers here pass string literals.
    return engine::CallFunc::create([channel, file] { channel->playEffect(file); });
}

FiniteTimeAction* DigCreatures::animation(const char* name) const
{
    if (engine::Animation* cached = engine::AnimationCache::getInstance().getAnimation(name)) {
        if (engine::Animate* animate = engine::Animate::create(cached)) return animate;
    }
    // A delay of no length still gives the caller's sequence a valid action when the animation is
    // missing, so the creature moves without it.
    return DelayTime::create(0.f);
}

int DigCreatures::walkTag(Kind kind)
{
    switch (kind) {
        case Scorpion:
            return kScorpionWalkTag;
        case Scarab:
            return kScarabWalkTag;
        case Spider:
            return kSpiderWalkTag;
        default:
            // Zero doubles as "not a walker" in stopAppearance(), so the walk tags themselves must
            // not be 0.
            return 0;
    }
}

}  // namespace dunedig
