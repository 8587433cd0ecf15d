/*
 * Runs the game of an entrance page: taps crack blocks and break them away until the hole behind
 * lies free, which opens the way to the dig page. A touch passes from onTouchBegan through
 * getBlocco to updateFrameBlocco, while the timer's countTickUpdate gives hints and asks
 * isBucoFree whether the page is won. Both work on blocks_, the blocks still in play. A page sets
 * its look before init and adds its background before whatever is scaled by it. On success win
 * stops the digging and, after a delay, enableBuco offers hole and arrow.
 */
#include "pages/entrance/FindEntrance.h"

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/services/Analytics.h"
#include "framework/services/Trace.h"
#include "framework/services/TraceLayout.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "game/GameManager.h"
#include "game/site/DigBursts.h"
#include "game/site/Pickaxe.h"
#include "pages/entrance/BloccoPietraObj.h"
#include "pages/entrance/BlockPositions.h"

namespace dunedig {

namespace {

constexpr float kDustScaleFactor = 4.f;
constexpr float kDebrisScaleFactor = 3.f;
constexpr float kPebbleDelay = 0.1f;
constexpr float kSmallPebbleSeconds = 1.6f;
constexpr float kBigPebbleSeconds = 1.9f;
constexpr float kPebbleFallEaseRate = 2.f;
/// A pebble's fall is shorter the bigger it is: this many seconds per screen height of pebble.
constexpr float kPebbleSecondsPerHeight = 10.f;
constexpr float kShortestPebbleFall = 0.1f;
/// A brick counts as moving while it rises or turns faster than this (world units, radians, per second).
constexpr float kMovingSpeed = 0.1f;

std::string siteKeyText() { return std::to_string(GameManager::sharedInstance().getKey()); }

}  // namespace

FindEntrance::FindEntrance() = default;

FindEntrance::~FindEntrance()
{
    // The cache is shared, so the page takes its sheet out again. Blocks hold their own references
    // to their frames and do not depend on the cache.
    if (!atlasBlocchi_.empty()) engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(atlasBlocchi_);
}

// The atlas name has to be set by now, since the frames are loaded here and blocks are built from
// them afterwards.
bool FindEntrance::init()
{
    if (!VORLA_PageLayer::init()) return false;
    const engine::Size2 screen = getScreenSize();
    setnotPassThrough(false);
    enableSingleTouch(kDispatchSceneGraph);
    if (!atlasBlocchi_.empty()) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlasBlocchi_);

    // The first hint has a waiting time of its own; later ones come every kHintTicks.
    hintCountdown_ = kFirstHintTicks;
    won_ = false;
    freeTicks_ = 0;
    pickaxeEnabled_ = true;

    arrows_ = addPageArrows(*this, screen, kZControls, kArrowTouchPriority,
                            Selector::of(this, &FindEntrance::buttonIndietroClick),
                            Selector::of(this, &FindEntrance::buttonAvantiClick),
                            GameManager::sharedInstance().getOggettoFounded());
    hint_.addTo(*this, screen.height, kZControls, kZControls);
    pickaxe_ = Pickaxe::create(screen);
    if (pickaxe_) addChild(pickaxe_, kZControls);

    // This timer drives both the hints and the check for a win, so its interval is the unit of
    // every tick count here.
    schedule([this](float dt) { countTickUpdate(dt); }, kTickSeconds, kTickKey);
    return true;
}

std::vector<std::string> FindEntrance::commonPictures()
{
    return {PageArrows::kBackPicture, PageArrows::kForwardPicture, DiggingHint::kCrossPicture, Pickaxe::kPicture,
            kArrowPicture,            kDebrisPicture,              kDustPicture};
}

void FindEntrance::onEnter()
{
    VORLA_PageLayer::onEnter();
    // win logs the matching "End" under the same site key.
    Analytics::logEvent("Find", "Start", siteKeyText());
}

void FindEntrance::describeForTrace(nlohmann::json& fields) const
{
    nlohmann::json cover = nlohmann::json::array();
    // The same boxes isBucoFree tests, so the trace shows what still keeps the page from being
    // won.
    for (const engine::Rect2& box : holeCovers()) cover.push_back(traceRect(box));
    fields["layout"] = {
        {"site", GameManager::sharedInstance().getKey()},
        {"hole", hole_ ? traceRect(*hole_) : nlohmann::json(nullptr)},
        {"blocks", blocks_.size()},
        {"cover", std::move(cover)},
    };
}

// --- building ------------------------------------------------------------------------

void FindEntrance::setEntranceLook(std::string atlas, engine::Color4 startColorDetriti)
{
    setAtlasBlocchi(std::move(atlas));
    setFileNameDetriti(kDebrisPicture);
    setFileNameNuvolette(kDustPicture);
    // Only the stem of the name: playHitSound adds 1 or 2 and ".mp3".
    setSoundNameDig("dig");
    setStartColorDetriti(startColorDetriti);
    setEndColorDetriti({0.f, 0.f, 0.f, 0.f});
    setStartColorNuvolette({0.9f, 0.9f, 0.9f, 0.3f});
    setEndColorNuvolette({0.9f, 0.9f, 0.9f, 0.f});
}

engine::Sprite* FindEntrance::addBackground(const char* file)
{
    engine::Sprite* background = engine::Sprite::create(file);
    const engine::Size2 screen = getScreenSize();
    // An empty picture is refused because both sizes are divisors in the scale.
    if (!background || background->getContentSize().width <= 0.f || background->getContentSize().height <= 0.f) {
        return nullptr;
    }
    // Each axis is scaled on its own, so the picture fills the screen even when the proportions
    // differ.
    background->setScale(screen.width / background->getContentSize().width,
                         screen.height / background->getContentSize().height);
    background->setPosition(screen.width / 2.f, screen.height / 2.f);
    addChild(background, 0);
    background_ = background;
    return background;
}

// Without a background the scale is 1, so whatever is sized by it still appears at its natural
// size.
float FindEntrance::backgroundScaleX() const { return background_ ? background_->getScaleX() : 1.f; }

float FindEntrance::backgroundScaleY() const { return background_ ? background_->getScaleY() : 1.f; }

// Enters the block in the list for taps, hints and the hole check. It does not add the block to
// the scene; that remains the caller's part.
void FindEntrance::addBlock(BloccoPietraObj* block)
{
    if (block) blocks_.push_back(block);
}

// Creates hole and arrow at the same point, both disabled until enableBuco. The result tells only
// whether the hole's picture loaded; without it the page can still be won by clearing every block.
bool FindEntrance::placeHole(const char* picture, float scale, engine::Point2 position)
{
    // Both lead to the dig page, once the page is won.
    auto offeredLater = [this, position](VORLA_TouchObject& object, bool byOpaquePixels) {
        object.setPosition(position);
        object.setSelectorRelease(this, DUNEDIG_SELECTOR(FindEntrance::bucoCLicked));
        object.setDiscardTouchOnAlphaChannel(byOpaquePixels);
        object.setNotPassThrough(false);
        object.setEnabled(false);
    };
    if (VORLA_TouchObject* hole = VORLA_TouchObject::create(picture)) {
        hole->setScale(scale);
        offeredLater(*hole, true);
        addChild(hole, kZHole);
        hole_ = hole;
    }
    // The arrow leads on even without the hole's picture.
    VORLA_TouchObject* arrow = VORLA_TouchObject::create(kArrowPicture);
    if (arrow && arrow->getContentSize().height > 0.f) {
        // Makes the arrow kArrowHeightFactor of the screen's height, whatever the size of its
        // picture.
        arrow->setScale(getScreenSize().height * kArrowHeightFactor / arrow->getContentSize().height);
        // Anchored at its bottom middle, the arrow stands on the hole's centre point.
        arrow->setAnchorPoint({0.5f, 0.f});
        arrow->setOpacity(0);
        // Its whole picture takes the tap: a transparent-pixel test would refuse the arrow
        // while it blinks out.
        offeredLater(*arrow, false);
        addChild(arrow, kZControls);
        arrow_ = arrow;
    }
    return hole_ != nullptr;
}

void FindEntrance::addPebbles(const std::vector<std::string>& small, const std::vector<std::string>& big)
{
    auto make = [this](const std::vector<std::string>& pictures, std::vector<engine::Sprite*>& into) {
        for (const std::string& picture : pictures) {
            engine::Sprite* pebble = engine::Sprite::create(picture);
            if (!pebble) continue;
            pebble->setScale(backgroundScaleY());
            // Pebbles wait unseen as children of the page and are shown only during a shower.
            pebble->setOpacity(0);
            addChild(pebble, kZPebbles);
            into.push_back(pebble);
        }
    };
    make(small, smallPebbles_);
    make(big, bigPebbles_);
}

void FindEntrance::loadPositions(const char* file)
{
    positions_.clear();
    if (!file) return;
    const engine::Size2 screen = getScreenSize();
    // The file counts in background pixels, so addBackground has to run first. Without a
    // background the screen stands in for the picture and the values pass through unscaled.
    const engine::Size2 picture = background_ ? background_->getContentSize() : screen;
    positions_ = parseBlockPositions(engine::FileUtils::getInstance().getStringFromFile(file), picture, screen);
}

void FindEntrance::reportDataProblem(const std::string& file, const std::string& problem)
{
    std::fprintf(stderr, "dunedig: %s: %s\n", file.c_str(), problem.c_str());
}

// --- taps ------------------------------------------------------------------------------

bool FindEntrance::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Every path returns false: the whole tap is served here and the page never claims the touch.
    if (!pickaxeEnabled_ || !touch) return false;
    const engine::Point2 point = touch->getLocation();
    if (pickaxe_) {
        // A tap during a swing is dropped completely, so the swing's length limits how fast blocks
        // can be hit.
        if (pickaxe_->isSwinging()) return false;
        pickaxe_->swingAt(point);
    }
    DustPuffLook dust;
    dust.texture = fileNameNuvolette_;
    dust.startColor = startColorNuvolette_;
    dust.endColor = endColorNuvolette_;
    // Tying the burst to the background's height scale keeps it in proportion on every screen
    // size.
    dust.scale = kDustScaleFactor * backgroundScaleY();
    launchDustPuff(*this, point, kZBursts, dust);

    BloccoPietraObj* block = getBlocco(point);
    if (!block) {
        // A miss still raises dust and may sound, but leaves the hint countdown running, so a
        // player who keeps missing gets help.
        if (digSounds_.tryStart()) VORLA_AudioEngine::sharedInstance()->playEffect(kMissSound);
        return false;
    }
    // A hit starts the wait for the next hint afresh and removes one already on screen.
    hintCountdown_ = kHintTicks;
    hint_.cancel();

    DebrisLook debris;
    debris.texture = fileNameDetriti_;
    debris.startColor = startColorDetriti_;
    debris.endColor = endColorDetriti_;
    debris.scale = kDebrisScaleFactor * backgroundScaleY();
    launchDebris(*this, point, kZBursts, debris);
    playHitSound();

    // Remembered because a tap may only be counted; the neighbours react only if the stage really
    // moved.
    const int stageBefore = block->getStageIndex();
    updateFrameBlocco(block, point);
    // Neighbours crack along with a hit brick, but a neighbour's hit never breaks one away.
    if (block->getCorpo() && block->getStageIndex() > stageBefore && block->getStageIndex() > 1) {
        // Reached from the second stage on, so a first crack spares the neighbours. When the hit
        // brick broke away there are none to find, because Box2D drops a body's contacts when it
        // is disabled.
        for (BloccoPietraObj* neighbour : getBlocchiAdiacenti(block)) {
            // Each neighbour has an even chance of being spared.
            if (engine::Random::arc4randomUniform(2) != 0) continue;
            // With four stages, a neighbour at stage 0 or 1 takes the hit and can reach 2 at most;
            // one at stage 2 or 3 is left alone. The hit is an ordinary tap, so it may only count,
            // and it does not spread further.
            if (neighbour->getStageIndex() < neighbour->getStageCount() - 2) updateFrameBlocco(neighbour, point);
        }
    }
    return false;
}

// digSounds_ decides whether another sound may start; if not, the hit stays silent. Otherwise one
// of two variants is drawn, "dig1.mp3" or "dig2.mp3" with the usual stem.
void FindEntrance::playHitSound()
{
    if (!digSounds_.tryStart()) return;
    const int which = 1 + static_cast<int>(engine::Random::arc4randomUniform(2));
    VORLA_AudioEngine::sharedInstance()->playEffect(soundNameDig_ + std::to_string(which) + ".mp3");
}

// Where pictures overlap, the highest touch priority wins, and on equal priority the block added
// first, since the comparison is strict.
BloccoPietraObj* FindEntrance::getBlocco(engine::Point2 point)
{
    BloccoPietraObj* best = nullptr;
    for (BloccoPietraObj* block : blocks_) {
        VORLA_TouchObject* sprite = block->getSprite();
        // The rectangle decides; the transparent-pixel flag only answers the dispatcher.
        if (!sprite || !sprite->containsTouchLocation(point)) continue;
        if (!best || sprite->getPriorityTouch() > best->getSprite()->getPriorityTouch()) best = block;
    }
    return best;
}

// Direct hits and neighbours' hits both come through here, so pebbles and the removal of broken
// blocks are handled in one place.
void FindEntrance::updateFrameBlocco(BloccoPietraObj* block, engine::Point2 point)
{
    if (!block) return;
    switch (block->countTap()) {
        case BloccoPietraObj::TapResult::Counted: return;
        case BloccoPietraObj::TapResult::Cracked: launchSassettiSmall(point); return;
        case BloccoPietraObj::TapResult::BrokeAway:
            // From here on the block can no longer be tapped, hinted at or counted as a cover. The
            // node itself is not removed, so onTouchBegan may go on reading it after this call.
            std::erase(blocks_, block);
            launchSassettiBig(point);
            if (Trace::getInstance().isOpen()) Trace::getInstance().write("block-broken", {{"blocks", blocks_.size()}});
            return;
    }
}

// Null for a body that belongs to no block in play, such as the floor or a brick already broken.
// The body passed must not be null, or it would match a block without physics.
BloccoPietraObj* FindEntrance::blockOfBody(const b2Body* body) const
{
    for (BloccoPietraObj* block : blocks_) {
        if (block->getCorpo() == body) return block;
    }
    return nullptr;
}

std::vector<BloccoPietraObj*> FindEntrance::getBlocchiAdiacenti(BloccoPietraObj* block) const
{
    std::vector<BloccoPietraObj*> neighbours;
    if (!block || !block->getCorpo()) return neighbours;
    // Box2D keeps a contact as soon as the enlarged bounding boxes of two shapes overlap, so a
    // brick very close by counts as well as one that touches.
    for (b2ContactEdge* edge = block->getCorpo()->GetContactList(); edge; edge = edge->next) {
        BloccoPietraObj* other = blockOfBody(edge->other);
        if (!other || other == block || !edge->other->IsEnabled()) continue;
        // A brick is listed once even if it shares several contacts, so one tap cannot hit it
        // twice.
        if (std::find(neighbours.begin(), neighbours.end(), other) == neighbours.end()) neighbours.push_back(other);
    }
    return neighbours;
}

// --- pebbles ---------------------------------------------------------------------------

void FindEntrance::launchSassettiSmall(engine::Point2 point)
{
    // Small pebbles follow a crack after a short pause; big ones fly at once when a block breaks.
    launchPebbles(smallPebbles_, point, kPebbleDelay, kSmallPebbleSeconds);
}

void FindEntrance::launchSassettiBig(engine::Point2 point) { launchPebbles(bigPebbles_, point, 0.f, kBigPebbleSeconds); }

void FindEntrance::launchPebbles(const std::vector<engine::Sprite*>& pebbles, engine::Point2 point, float delay,
                                 float baseSeconds)
{
    using namespace engine;
    // One shower at a time per kind: the pebbles are reused.
    for (Sprite* pebble : pebbles) {
        // One pebble still in flight cancels the whole new shower, so a running fall is never cut
        // short. Small and big pebbles are separate lists and do not block each other.
        if (pebble->getNumberOfRunningActions() > 0) return;
    }
    const Size2 screen = getScreenSize();
    for (Sprite* pebble : pebbles) {
        // Up to a quarter of the screen's width to either side and a full screen height below the
        // tap, so the fall ends at the bottom edge or beneath it.
        const Point2 landing{point.x + Random::uniform(-screen.width / 4.f, screen.width / 4.f), point.y - screen.height};
        // A small pebble 5% of the screen high falls for 1.6 - 0.5 = 1.1 seconds. From 15% on the
        // floor of 0.1 applies, which keeps the duration from reaching zero or below.
        const float seconds = std::max(
            kShortestPebbleFall, baseSeconds - kPebbleSecondsPerHeight * pebble->getBoundingBox().size.height / screen.height);
        pebble->setPosition(point);
        std::vector<FiniteTimeAction*> steps;
        if (delay > 0.f) steps.push_back(DelayTime::create(delay));
        // Shown only after the delay, so the pebble does not hang at the tapped point while it
        // waits.
        steps.push_back(CallFuncN::create([](Node* node) { node->setOpacity(255); }));
        // Easing in starts slowly and gathers speed, as a falling stone does.
        steps.push_back(EaseIn::create(MoveTo::create(seconds, landing), kPebbleFallEaseRate));
        // Hidden again for the next shower, which reuses the same sprites.
        steps.push_back(CallFuncN::create([](Node* node) { node->setOpacity(0); }));
        pebble->runAction(Sequence::create(steps));
    }
}

// --- hints and the hole -------------------------------------------------------------------

void FindEntrance::showPicconeGhost()
{
    // The check for an empty list also protects the random index below, which needs at least one
    // block.
    if (hint_.isShowing() || won_ || blocks_.empty()) return;
    const BloccoPietraObj* block = blocks_[engine::Random::arc4randomUniform(static_cast<uint32_t>(blocks_.size()))];
    hint_.show(block->screenPoint());
}

// The middle half of the hole's box in each direction, so blocks may overlap its rim without
// hiding it. A hole of 200 by 100 at (300, 300) has a core of 100 by 50 from (250, 275). hole_
// must not be null; holeCovers checks that.
engine::Rect2 FindEntrance::holeCore() const
{
    const engine::Rect2 holeBox = hole_->getBoundingBox();
    const engine::Size2 core{holeBox.size.width / 2.f, holeBox.size.height / 2.f};
    const engine::Point2 holeAt = hole_->getPosition();
    return {holeAt.x - core.width / 2.f, holeAt.y - core.height / 2.f, core.width, core.height};
}

std::optional<engine::Rect2> FindEntrance::coverBox(const BloccoPietraObj& block) const
{
    const VORLA_TouchObject* sprite = block.getSprite();
    if (!sprite) return std::nullopt;
    // With a body the picture is measured in world units and needs the scale to become screen
    // points; without one it is in points already.
    const float s = block.getCorpo() ? block.getRubeWorldScale() : 1.f;
    const engine::Size2 size = sprite->getBoundingBox().size * s;
    const engine::Point2 centre = block.screenPoint();
    return engine::Rect2{centre.x - size.width / 2.f, centre.y - size.height / 2.f, size.width, size.height};
}

std::vector<engine::Rect2> FindEntrance::holeCovers() const
{
    std::vector<engine::Rect2> covers;
    // No hole also gives an empty list, so isBucoFree has to rule that case out before it reads
    // empty as uncovered.
    if (!hole_) return covers;
    const engine::Rect2 core = holeCore();
    for (const BloccoPietraObj* block : blocks_) {
        const std::optional<engine::Rect2> box = coverBox(*block);
        if (box && box->intersectsRect(core)) covers.push_back(*box);
    }
    return covers;
}

// With no blocks left the answer is yes, even on a page whose hole picture failed to load.
// Otherwise the hole must exist, no brick may be moving, and no block's box may touch the hole's
// core.
bool FindEntrance::isBucoFree() const
{
    if (blocks_.empty()) return true;
    if (!hole_) return false;
    for (const BloccoPietraObj* block : blocks_) {
        // Bricks whose place on screen is at or below the bottom edge are exempt, so one that has
        // left the view cannot hold up the win.
        const b2Body* body = block->getCorpo();
        // A brick in flight stays in the test: only rising or turning counts as moving.
        if (body && block->getRealPosition().y > 0.f &&
            (body->GetLinearVelocity().y > kMovingSpeed || body->GetAngularVelocity() > kMovingSpeed)) {
            return false;
        }
    }
    return holeCovers().empty();
}

void FindEntrance::countTickUpdate(float dt)
{
    // The old value is compared, so a countdown of 3 fires on the third tick and then starts over.
    if (hintCountdown_-- == 1) {
        hintCountdown_ = kHintTicks;
        showPicconeGhost();
    }
    // Keeps win from running a second time.
    if (won_) return;
    if (!isBucoFree()) {
        // The free ticks must follow one another: a brick dropping in front of the hole starts the
        // count again.
        freeTicks_ = 0;
        return;
    }
    if (++freeTicks_ >= kFreeTicksToWin) win();
}

void FindEntrance::win()
{
    using namespace engine;
    won_ = true;
    // Makes onTouchBegan refuse taps from now on.
    pickaxeEnabled_ = false;
    // A hint half shown would point at a block that no longer matters.
    hint_.cancel();
    if (pickaxe_) pickaxe_->runAction(FadeOut::create(kWinFadeSeconds));
    for (VORLA_ButtonDoubleConfirm* arrow : {arrows_.back, arrows_.forward}) {
        if (!arrow) continue;
        arrow->runAction(FadeOut::create(kWinFadeSeconds));
        // Disabled at once rather than after the fade, so a fading arrow cannot leave the page.
        arrow->setEnabled(false);
    }
    VORLA_AudioEngine::sharedInstance()->playEffect(kWinSound);
    Analytics::logEvent("Find", "End", siteKeyText());
    // The hole and arrow stay disabled through this pause, and the applause marks its end.
    runAction(Sequence::create(DelayTime::create(kOfferDelay), CallFunc::create([this] { enableBuco(); })));
}

void FindEntrance::enableBuco()
{
    using namespace engine;
    VORLA_AudioEngine::sharedInstance()->playEffect(kApplauseSound);
    if (arrow_) {
        // The arrow starts at opacity 0, so each round fades it in and out again without a jump.
        arrow_->runAction(RepeatForever::create(Sequence::create(FadeTo::create(kArrowBlinkHalfSeconds, 255),
                                                                 FadeTo::create(kArrowBlinkHalfSeconds, 0))));
        arrow_->setEnabled(true);
    }
    // Hole and arrow share one handler, and either may be missing; the other then leads on alone.
    if (hole_) hole_->setEnabled(true);
}

// --- leaving ---------------------------------------------------------------------------

void FindEntrance::buttonIndietroClick(engine::Ref* sender) { runScene(SCENE_MAP, true, TRANSITION_CURTAINS); }

// Leads to the same dig scene as the hole, but without the page having to be won.
void FindEntrance::buttonAvantiClick(engine::Ref* sender) { runScene(SCENE_DIG, true, TRANSITION_CURTAINS); }

// Called by hole and arrow alike, which accept taps only once enableBuco has run.
void FindEntrance::bucoCLicked(engine::Ref* sender) { runScene(SCENE_DIG, true, TRANSITION_CURTAINS); }

void FindEntrance::pauseBtnBackClick(engine::Ref* sender) { runScene(SCENE_MAP, true, TRANSITION_CURTAINS); }

void FindEntrance::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // The back key opens the pause panel instead of leaving at once; the way to the map is
    // buttonIndietroClick or pauseBtnBackClick.
    if (key == engine::KeyCode::KEY_BACK) showPausePanel();
}

}  // namespace dunedig
