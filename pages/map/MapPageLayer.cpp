#include "pages/map/MapPageLayer.h"

#include <sys/time.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/localization/LocalizedSuffix.h"
#include "framework/services/Analytics.h"
#include "framework/services/Promotion.h"
#include "framework/services/TraceLayout.h"
#include "framework/settings/SettingKeys.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/widgets/VORLA_Button.h"
#include "game/GameManager.h"
#include "game/MapProgress.h"
#include "game/PawnPosition.h"
#include "pages/map/MapInertia.h"
#include "pages/map/MapView.h"

namespace dunedig {

namespace {

constexpr float kBackButtonHeightFactor = 0.16f;
constexpr float kLogoHeightFactor = 0.23f;
constexpr float kSlideInSeconds = 2.f;
constexpr float kGlideSeconds = 1.f;
constexpr float kGlideDelayFirstEntry = 1.5f;
constexpr float kGlideDelayRestored = 0.4f;
constexpr float kGrowSeconds = 1.f;
constexpr float kGrowElasticPeriod = 0.5f;
constexpr float kFindPictureLift = 0.15f;
constexpr int kZMap = 0;
constexpr int kZControls = 1;
constexpr int kZTrench = 1;
constexpr int kZFindPicture = 2;
constexpr int kZPawn = 1;

engine::ActionInterval* jumpInPlace(float seconds, float height)
{
    return engine::JumpBy::create(seconds, engine::Point2{0.f, 0.f}, height, 1);
}

std::string findPictureName(const MapPositionObj& site, int pawnPosition)
{
    if (site.getFound()) return "pedina_" + std::to_string(site.getKey()) + ".png";
    if (site.getOrder() == pawnPosition) return MapPageLayer::kSmallArchaeologistPicture;
    return "pedina_black_" + std::to_string(site.getKey()) + ".png";
}

}  // namespace

MapPageLayer* MapPageLayer::create() { return engine::createAutoreleased<MapPageLayer>(); }

bool MapPageLayer::init()
{
    if (!VORLA_PageLayer::init()) return false;
    const engine::Size2 screen = getScreenSize();

    enableMultiTouches(kDispatchSceneGraph);

    startMusic();

    timeval now{};
    engine::Clock::instance().timeOfDay(&now);
    engine::Random::srand(static_cast<unsigned>(now.tv_sec * now.tv_usec));

    map_ = engine::Sprite::create(kMapPicture);
    if (!map_) return false;
    map_->setAnchorPoint({0.f, 1.f});
    addChild(map_, kZMap);

    MapProgress progress = prepareMapProgress();
    sites_ = std::move(progress.sites);
    pawnPosition_ = progress.pawnPosition;
    stesuraCunette();

    addBackButton();
    addLogo();
    // The house advert arrives with the promotion subsystem; it never shows before then.

    minimumZoom_ = mapview::minimumZoom(screen.height, map_->getContentSize().height);
    placeView();

    scheduleOnce([this](float) { scheduleUpdate(); }, kInertiaStartDelay, kInertiaTimerKey);
    Analytics::logScreen("Map Page");
    return true;
}

void MapPageLayer::onEnter()
{
    VORLA_PageLayer::onEnter();
    Promotion::showPopUp();
}

void MapPageLayer::describeForTrace(nlohmann::json& fields) const
{
    fields["pawnPosition"] = pawnPosition_;
    fields["pawnSite"] = pawn_ ? nlohmann::json(pawn_->getTag()) : nlohmann::json(nullptr);
    nlohmann::json finds = nlohmann::json::array();
    for (const MapPositionObj& site : sites_) {
        if (site.getFound()) finds.push_back(site.getKey());
    }
    fields["findsShown"] = std::move(finds);

    // Each trench where it is drawn now: the view moves, so a player reads it when it aims.
    nlohmann::json trenches = nlohmann::json::array();
    for (const VORLA_TouchObject* trench : trenches_) {
        const auto site = std::find_if(sites_.begin(), sites_.end(),
                                       [trench](const MapPositionObj& s) { return s.getKey() == trench->getTag(); });
        trenches.push_back({{"site", trench->getTag()},
                            {"rect", traceRect(*trench)},
                            {"open", !trench->getLocked()},
                            {"found", site != sites_.end() && site->getFound()}});
    }
    fields["layout"] = {{"trenches", std::move(trenches)},
                        {"pawn", pawn_ ? traceRect(*pawn_) : nlohmann::json(nullptr)},
                        {"back", backButton_ ? traceRect(*backButton_) : nlohmann::json(nullptr)}};
}

void MapPageLayer::startMusic()
{
    GameManager& game = GameManager::sharedInstance();
    if (game.getBackgroundSoundName() == kMusic) return;
    game.setBackgroundSoundName(kMusic);
    if (engine::UserDefault::getInstance().getBoolForKey(settingkeys::kMusicDisabled, false)) return;
    VORLA_AudioEngine* audio = VORLA_AudioEngine::sharedInstance();
    audio->setBackgroundMusicVolume(kMusicVolume);
    audio->playBackgroundMusic(kMusic, true);
}

void MapPageLayer::addBackButton()
{
    const float H = getScreenSize().height;
    backButton_ = VORLA_Button::create(kBackButtonPicture);
    if (!backButton_) return;
    const engine::Size2 size = backButton_->getContentSize();
    if (size.height <= 0.f) return;
    backButton_->setAnchorPoint({0.5f, 0.5f});
    backButton_->setPosition(-size.width, H + size.height);
    const float scale = H / size.height * kBackButtonHeightFactor;
    backButton_->setScale(scale);
    backButton_->setSelectorRelease(this, DUNEDIG_SELECTOR(MapPageLayer::buttonIndietroClick));
    addChild(backButton_, kZControls);
    const float margin = H / 100.f;
    const engine::Point2 target{margin + size.width * scale / 2.f, H - margin - size.height * scale / 2.f};
    backButton_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kEntryDelay),
        engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideInSeconds, target))));
}

void MapPageLayer::addLogo()
{
    const engine::Size2 screen = getScreenSize();
    logo_ = VORLA_TouchObject::create(addLocalizedSuffix(kLogoPicture, "png").c_str());
    if (!logo_ || logo_->getContentSize().height <= 0.f) {
        logo_ = nullptr;
        return;
    }
    logo_->setScale(screen.height / logo_->getContentSize().height * kLogoHeightFactor);
    logo_->setAnchorPoint({0.5f, 0.f});
    logo_->setPosition(screen.width / 2.f, screen.height);
    // Decoration only: it hangs over the top of the map, and a trench under it must stay tappable.
    logo_->setEnabled(false);
    logo_->setNotPassThrough(false);
    addChild(logo_, kZControls);
    const float shownHeight = logo_->getContentSize().height * logo_->getScaleY();
    logo_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kEntryDelay),
        engine::EaseExponentialOut::create(engine::MoveBy::create(kSlideInSeconds, {0.f, -shownHeight}))));
}

void MapPageLayer::placeView()
{
    const engine::Size2 screen = getScreenSize();
    const std::optional<SavedMapView> saved = readSavedMapView();
    mapRestored_ = saved.has_value();
    if (!saved) {
        map_->setScale(minimumZoom_);
        map_->setPosition(0.f, screen.height);
        if (pawn_) glideToPawn(kGlideDelayFirstEntry);
        runEntryAnimation();
        return;
    }
    // A view saved on a screen of another size may lie outside this screen's range.
    map_->setScale(std::clamp(saved->zoom, minimumZoom_, minimumZoom_ * mapview::kMaximumZoomRatio));
    setNewPositionCartina(saved->position);
    const bool pawnJustMoved = GameManager::sharedInstance().getNextPosPedina() == readPawnPosition();
    if (pawnJustMoved && pawn_) glideToPawn(kGlideDelayRestored);
}

void MapPageLayer::glideToPawn(float delay)
{
    map_->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] {
            // Aimed when the glide starts: the view may have changed during the wait.
            map_->runAction(engine::EaseInOut::create(engine::MoveTo::create(kGlideSeconds, pawnCentredPosition()), 1.f));
        })));
}

// --- view ----------------------------------------------------------------------------

void MapPageLayer::setNewPositionCartina(engine::Point2 position)
{
    const engine::Rect2 box = map_->getBoundingBox();
    const mapview::Clamped clamped = mapview::clampWithBorder(position, box.size, map_->getScale(), getScreenSize());
    overshoot_ = clamped.overshoot;
    map_->setPosition(clamped.position);
}

engine::Point2 MapPageLayer::getNewPositionCartina(engine::Point2 position) const
{
    return mapview::clampToPicture(position, map_->getBoundingBox().size, getScreenSize());
}

engine::Point2 MapPageLayer::pawnCentredPosition() const
{
    if (!pawn_) return map_->getPosition();
    const engine::Rect2 box = map_->getBoundingBox();
    return getNewPositionCartina(mapview::centreOn(pawn_->getPosition(), box.size, map_->getScale(), getScreenSize()));
}

void MapPageLayer::update(float dt)
{
    MapInertia& inertia = MapInertia::shared();
    if (touching_) {
        inertia.track(map_->getPosition(), dt);
        return;
    }
    if (!inertia.started()) inertia.settle(map_->getPosition());
    const engine::Point2 step = inertia.glide(dt, overshoot_);
    setNewPositionCartina(map_->getPosition() + step);
    // Also while gliding, so the next finger's first frame measures only its own movement.
    inertia.settle(map_->getPosition());
}

// --- leaving ---------------------------------------------------------------------------

void MapPageLayer::buttonIndietroClick(engine::Ref* sender)
{
    if (isLeaving()) return;
    setApplicationInputEnabled(false);
    if (backButton_) backButton_->removeFromDispatcher();
    forgetSavedMapView();
    runScene(SCENE_GAME_SELECTOR, true, TRANSITION_CURTAINS);
}

void MapPageLayer::onBtnBackClick(engine::Ref* sender) { buttonIndietroClick(sender); }

// --- touches ---------------------------------------------------------------------------

VORLA_TouchObject* MapPageLayer::trenchAt(engine::Point2 screenPoint) const
{
    const engine::Point2 onMap = map_->convertToNodeSpace(screenPoint);
    // Children tap the character standing on the next site first. It is drawn over every
    // trench, so it is tested first; the other find pictures take no taps.
    if (smallArchaeologist_ && smallArchaeologist_->getBoundingBox().containsPoint(onMap)) return pawnTrench_;
    for (VORLA_TouchObject* trench : trenches_) {
        if (trench->getBoundingBox().containsPoint(onMap)) return trench;
    }
    return nullptr;
}

engine::Point2 MapPageLayer::touchMidpointOnMap() const
{
    const engine::Point2 mid = (firstTouch_->getLocation() + secondTouch_->getLocation()) * 0.5f;
    return map_->convertToNodeSpace(mid);
}

float MapPageLayer::touchDistance() const
{
    const engine::Point2 apart = firstTouch_->getLocation() - secondTouch_->getLocation();
    return std::hypot(apart.x, apart.y);
}

void MapPageLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    for (engine::Touch* touch : touches) {
        pinching_ = false;
        singleTouchCandidate_ = false;
        touchedTrench_ = nullptr;
        touching_ = true;
        startPosition_ = map_->getPosition();
        touchedTrench_ = trenchAt(touch->getLocation());
        if (touch->getId() == 1) {
            secondTouch_ = touch;
        } else if (touch->getId() == 0) {
            firstTouch_ = touch;
            singleTouchCandidate_ = true;
        }
        if (firstTouch_ && secondTouch_) {
            pinchMidpoint_ = touchMidpointOnMap();
            pinchDistance_ = touchDistance();
            pinching_ = true;
            singleTouchCandidate_ = false;
        }
    }
}

void MapPageLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    auto inEvent = [&touches](const engine::Touch* touch) {
        return touch && std::find(touches.begin(), touches.end(), touch) != touches.end();
    };
    if (!pinching_) {
        engine::Touch* leading = firstTouch_ ? firstTouch_.get() : secondTouch_.get();
        // A finger that did not move in this event has no new movement to give.
        if (!inEvent(leading)) return;
        setNewPositionCartina(map_->getPosition() + leading->getLocation() - leading->getPreviousLocation());
        return;
    }
    if (!firstTouch_ || !secondTouch_ || !(inEvent(firstTouch_.get()) || inEvent(secondTouch_.get()))) return;
    // Measured against the distance at the last step rather than each finger's previous
    // location: fingers reported in separate events would otherwise count twice.
    const float distance = touchDistance();
    const float growth = distance - pinchDistance_;
    pinchDistance_ = distance;
    map_->setScale(mapview::pinchZoom(map_->getScale(), growth, getScreenSize().width, minimumZoom_));
    // Keeps the map point that was under the fingers' midpoint when the pinch began under
    // their midpoint now (map units to screen pixels at the new scale).
    const engine::Point2 drift = (touchMidpointOnMap() - pinchMidpoint_) * map_->getScale();
    setNewPositionCartina(map_->getPosition() + drift);
}

void MapPageLayer::releaseTouch(const engine::Touch* touch)
{
    if (touch->getId() == 0) firstTouch_ = nullptr;
    if (touch->getId() == 1) secondTouch_ = nullptr;
}

void MapPageLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    for (engine::Touch* touch : touches) {
        if (touch->getId() > 1) break;
        touching_ = false;
        if (singleTouchCandidate_ && !pinching_ && touchedTrench_) {
            const engine::Point2 moved = map_->getPosition() - startPosition_;
            const float tolerance = getScreenSize().height / 100.f;
            if (trenchAt(touch->getLocation()) == touchedTrench_ && std::fabs(moved.x) < tolerance &&
                std::fabs(moved.y) < tolerance) {
                cunettaClick(touchedTrench_);
            }
        }
        pinching_ = false;
        singleTouchCandidate_ = false;
        touchedTrench_ = nullptr;
        releaseTouch(touch);
        // The other finger still holds the map: no glide under it.
        if (firstTouch_ || secondTouch_) touching_ = true;
    }
}

void MapPageLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    touching_ = false;
    pinching_ = false;
    singleTouchCandidate_ = false;
    touchedTrench_ = nullptr;
    for (engine::Touch* touch : touches) releaseTouch(touch);
    if (firstTouch_ || secondTouch_) touching_ = true;
}

// --- trenches and pawn -------------------------------------------------------------------

void MapPageLayer::stesuraCunette()
{
    map_->removeAllChildren();
    objects_.clear();
    trenches_.clear();
    pawn_ = nullptr;
    smallArchaeologist_ = nullptr;
    pawnTrench_ = nullptr;
    unschedule(kPawnTimerKey);

    const float mapHeight = map_->getContentSize().height;
    for (const MapPositionObj& site : sites_) {
        VORLA_TouchObject* trench = VORLA_TouchObject::create(kTrenchPicture);
        if (!trench) continue;
        const engine::Point2 at{site.getPosition().x, mapHeight - site.getPosition().y};
        trench->setAnchorPoint({0.5f, 0.2f});
        trench->setPosition(at);
        trench->setTag(site.getKey());
        trench->setDisableDispatcher(true);
        trench->setDiscardTouchOnAlphaChannel(false);
        trench->setLocked(false);
        map_->addChild(trench, kZTrench);
        objects_.push_back(trench);
        trenches_.push_back(trench);

        const float trenchHeight = trench->getBoundingBox().size.height;
        const std::string pictureName = findPictureName(site, pawnPosition_);
        if (VORLA_TouchObject* picture = VORLA_TouchObject::create(pictureName.c_str())) {
            picture->setAnchorPoint({0.5f, 0.f});
            picture->setPosition(at.x, at.y + kFindPictureLift * trenchHeight);
            picture->setTag(site.getOrder() + kFindPictureTagBase);
            picture->setScale(trench->getScale());
            picture->setDisableDispatcher(true);
            picture->setNotPassThrough(false);
            map_->addChild(picture, kZFindPicture);
            objects_.push_back(picture);
            if (pictureName == kSmallArchaeologistPicture && !smallArchaeologist_) {
                smallArchaeologist_ = picture;
                pawnTrench_ = trench;
            }
        }

        if (site.getOrder() == pawnPosition_ && !pawn_) {
            if (VORLA_TouchObject* pawn = VORLA_TouchObject::create(kPawnPicture)) {
                pawn->setAnchorPoint({0.5f, 0.2f});
                pawn->setPosition(at);
                pawn->setTag(site.getKey());
                pawn->setScale(trench->getScale());
                pawn->setEnabled(false);
                pawn->setNotPassThrough(false);
                map_->addChild(pawn, kZPawn);
                objects_.push_back(pawn);
                pawn_ = pawn;
                // The pawn stands in the trench's place; taps still find the trench by its box.
                trench->setVisible(false);
                schedule([this](float dt) { pedinaScheduleUpdate(dt); }, kPawnAnimationInterval, kPawnTimerKey);
            }
        }
        if (site.getOrder() > pawnPosition_) trench->setLocked(true);
    }
}

void MapPageLayer::runEntryAnimation()
{
    for (size_t i = 0; i < objects_.size(); ++i) {
        VORLA_TouchObject* object = objects_[i];
        object->setScale(0.f);
        const bool isTrench = std::find(trenches_.begin(), trenches_.end(), object) != trenches_.end();
        engine::FiniteTimeAction* wait = engine::DelayTime::create(kEntryDelay + kEntryStagger * static_cast<float>(i));
        engine::FiniteTimeAction* grow =
            engine::EaseElasticOut::create(engine::ScaleTo::create(kGrowSeconds, 1.f), kGrowElasticPeriod);
        if (isTrench) {
            object->runAction(
                engine::Sequence::create(wait, engine::CallFunc::create([this] { playSoundCunetta(); }), grow));
        } else {
            object->runAction(engine::Sequence::create(wait, grow));
        }
    }
}

void MapPageLayer::playSoundCunetta()
{
    const int which = engine::Random::rand() % 4;
    VORLA_AudioEngine::sharedInstance()->playEffect("cunetta_up_" + std::to_string(which) + ".mp3");
}

void MapPageLayer::cunettaClick(VORLA_TouchObject* trench)
{
    if (!trench) return;
    VORLA_AudioEngine::sharedInstance()->playEffect(kTrenchTapSound);
    if (trench->getLocked()) return;
    storeSavedMapView({map_->getScale(), map_->getPosition()});
    GameManager::sharedInstance().openSite(trench->getTag(), sites_, pawnPosition_);
    if (const std::optional<SceneTypes> page = entrancePageForSite(trench->getTag())) {
        runScene(*page, true, TRANSITION_CURTAINS);
    }
}

void MapPageLayer::pedinaScheduleUpdate(float dt)
{
    if (!pawn_ || pawn_->getNumberOfRunningActions() > 0) return;
    const float h = pawn_->getBoundingBox().size.height / 5.f;
    engine::FiniteTimeAction* rock = engine::Sequence::create(
        engine::RotateTo::create(0.1f, 10.f), engine::RotateTo::create(0.2f, -10.f), engine::RotateTo::create(0.1f, 0.f));
    pawn_->runAction(engine::Sequence::create(engine::Repeat::create(rock, 3),
                                              engine::JumpTo::create(0.5f, pawn_->getPosition(), h, 1)));
    VORLA_AudioEngine::sharedInstance()->playEffect(kPawnSound);

    VORLA_TouchObject* small = nullptr;
    for (VORLA_TouchObject* object : objects_) {
        if (object->getTag() == pawnPosition_ + kFindPictureTagBase) small = object;
    }
    if (!small) return;
    small->runAction(engine::Sequence::create(engine::DelayTime::create(kSmallArchaeologistDelay),
                                              jumpInPlace(0.5f, 1.5f * h), jumpInPlace(0.4f, 0.8f * h),
                                              jumpInPlace(0.3f, 0.4f * h), jumpInPlace(0.2f, 0.2f * h)));
}

}  // namespace dunedig
