/*
 * Builds the dig page from the current site's key, and handles leaving it, its creature voices and
 * its trace. The building in init follows a fixed order, as later steps read what earlier ones
 * leave: the scenery names the pictures, the hole frames and the layout file; the layout gives the
 * points on which trenches are made; and the trenches made set the count of finds that fixes the
 * progress step. From then on the digging methods change that count, the progress and the list of
 * open trenches, while the ways out shown here go through runScene.
 */
#include "pages/dig/DigPageLayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/ScreenRatio.h"
#include "framework/services/Analytics.h"
#include "framework/services/TraceLayout.h"
#include "framework/settings/SettingKeys.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "game/GameManager.h"
#include "game/site/Pickaxe.h"
#include "pages/dig/TrenchLayout.h"
#include "pages/dig/TrenchSlots.h"

namespace dunedig {

namespace {

constexpr float kBackpackHeightFactor = 0.3f;
constexpr float kPrizeHeightFactor = 0.8f;
constexpr float kBarWidthFactor = 0.5f;
constexpr float kMoundHeightFactor = 0.2f;
constexpr int kZBackground = 0;
constexpr int kZTrench = 0;
constexpr int kZFront = 2;
constexpr int kZControls = 2;
constexpr int kZCross = 2;
constexpr int kZPickaxe = 3;
constexpr int kZPrize = 90;

/// Stretched over the whole screen, in its middle.
engine::Sprite* addFullScreen(engine::Node& page, const std::string& file, engine::Size2 screen, int zOrder)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    const engine::Size2 size = sprite->getBoundingBox().size;
    // Width and height are fitted separately, so the picture may be distorted: 1000 by 500 on a
    // screen of 2000 by 1500 gets the factors 2 and 3.
    if (size.width > 0.f && size.height > 0.f) sprite->setScale(screen.width / size.width, screen.height / size.height);
    sprite->setPosition(screen.width / 2.f, screen.height / 2.f);
    page.addChild(sprite, zOrder);
    return sprite;
}

}  // namespace

DigPageLayer* DigPageLayer::create() { return engine::createAutoreleased<DigPageLayer>(); }

// A creature's voice plays in the shared audio engine, not on a node of the page, so removing the
// page's nodes would not silence it.
DigPageLayer::~DigPageLayer() { stopCurrentEffect(); }

bool DigPageLayer::init()
{
    if (!VORLA_PageLayer::init()) return false;
    enableSingleTouch(kDispatchSceneGraph);
    startMusic();

    findsRemaining_ = 0;
    ghostCountdown_ = kFirstHintTicks;
    const int key = GameManager::sharedInstance().getKey();
    scenery_ = &sceneryForKey(key);
    layoutFile_ = scenery_->layoutFile;

    const engine::Size2 screen = getScreenSize();
    addScenery();
    addBackpack();
    arrows_ = addPageArrows(*this, screen, kZControls, 0, Selector::of(this, &DigPageLayer::buttonIndietroClick),
                            Selector::of(this, &DigPageLayer::buttonAvantiClick),
                            GameManager::sharedInstance().getOggettoFounded());
    holeFrames_ = loadHoleFrames(*scenery_);

    // The page is passed twice: as the parent of the creatures' sprites and as their voice
    // channel. The channel has to outlive creatures_, and it does, since creatures_ is a member of
    // the page.
    creatures_.create(*this, screen, *this);
    runAction(engine::CallFunc::create([this] { creatures_.runRandomAnimation(); }));

    loadPositions();
    // Must follow loadHoleFrames and loadPositions, whose results it uses, and come before the
    // step is worked out, since it counts the finds: four finds make steps of 25 percent.
    addTrenches();
    progress_ = 0.f;
    // A site without find pictures has nothing to divide among; its taps never dig.
    progressStep_ = findsRemaining_ > 0 ? 100.f / static_cast<float>(findsRemaining_) : 0.f;

    addPrizeButton();
    hint_.addTo(*this, screen.height, kZCross, kZPickaxe);
    pickaxe_ = Pickaxe::create(screen);
    if (pickaxe_) addChild(pickaxe_, kZPickaxe);
    addProgressBar();

    schedule([this](float dt) { countTickUpdate(dt); }, kHintTickSeconds, kHintTimerKey);
    Analytics::logScreen("Dig Page");
    return true;
}

void DigPageLayer::startMusic()
{
    GameManager& game = GameManager::sharedInstance();
    // When this theme is already the noted one, the music goes on without starting over. The name
    // is noted before the setting is read, so it can be set while no music plays.
    if (game.getBackgroundSoundName() == kMusic) return;
    game.setBackgroundSoundName(kMusic);
    if (engine::UserDefault::getInstance().getBoolForKey(settingkeys::kMusicDisabled, false)) return;
    VORLA_AudioEngine* audio = VORLA_AudioEngine::sharedInstance();
    audio->playBackgroundMusic(kMusic, true);
    audio->setBackgroundMusicVolume(kMusicVolume);
}

void DigPageLayer::addScenery()
{
    const engine::Size2 screen = getScreenSize();
    background_ = addFullScreen(*this, ratioFileName(scenery_->background, "jpg"), screen, kZBackground);
    frontLayer_ = addFullScreen(*this, ratioFileName(scenery_->frontLayer, "png"), screen, kZFront);
}

void DigPageLayer::addBackpack()
{
    const engine::Size2 screen = getScreenSize();
    backpack_ = engine::Sprite::create(kBackpackPicture);
    if (!backpack_) return;
    const float height = backpack_->getContentSize().height;
    // Makes the backpack 0.3 of the screen height whatever the picture's size: 600 high on a
    // screen 1000 high gives 1000 / 600 * 0.3 = 0.5, so 300.
    if (height > 0.f) backpack_->setScale(screen.height / height * kBackpackHeightFactor);
    backpack_->setAnchorPoint({1.f, 0.f});
    backpack_->setPosition(screen.width, 0.f);
    addChild(backpack_, kZControls);
}

void DigPageLayer::addPrizeButton()
{
    const engine::Size2 screen = getScreenSize();
    prizeButton_ = VORLA_Button::create(kPrizePicture);
    if (!prizeButton_) return;
    const float height = prizeButton_->getContentSize().height;
    // Kept in a member because the button is shrunk to nothing below: catchObject grows it back to
    // this scale, and describeForTrace works out its final rectangle from it.
    winScale_ = height > 0.f ? screen.height / height * kPrizeHeightFactor : 1.f;
    prizeButton_->setScale(winScale_);
    prizeButton_->setAnchorPoint({0.5f, 0.5f});
    prizeButton_->setPosition(screen.width / 2.f, screen.height / 2.f);
    prizeButton_->setSelectorRelease(this, DUNEDIG_SELECTOR(DigPageLayer::buttonAvantiClick));
    addChild(prizeButton_, kZPrize);
    // Shrunk by an action, after the button has taken its full size as the one its press
    // looks return to when it enters the stage.
    prizeButton_->runAction(engine::ScaleTo::create(0.f, 0.f));
}

void DigPageLayer::addProgressBar()
{
    const engine::Size2 screen = getScreenSize();
    auto addBackground = [&](const char* file) -> engine::Sprite* {
        engine::Sprite* sprite = engine::Sprite::create(file);
        if (!sprite) return nullptr;
        const float width = sprite->getBoundingBox().size.width;
        if (width > 0.f) sprite->setScale(screen.width / width * kBarWidthFactor);
        sprite->setAnchorPoint({0.5f, 1.f});
        sprite->setPosition(screen.width / 2.f, screen.height);
        addChild(sprite, kZControls);
        return sprite;
    };
    barBackground_ = addBackground(kBarBackgroundPicture);
    barFullBackground_ = addBackground(kBarFullPicture);
    if (barFullBackground_) barFullBackground_->setVisible(false);
    // Without its background the bar has no place to take; bar_ stays null, and uncover skips it
    // while still counting progress.
    if (!barBackground_) return;
    engine::Sprite* line = engine::Sprite::create(kBarPicture);
    bar_ = line ? engine::ProgressTimer::create(line) : nullptr;
    if (!bar_) return;
    bar_->setType(engine::ProgressTimer::Type::Bar);
    bar_->setMidpoint({0.f, 0.f});
    // With the midpoint at the left edge, a change along x alone makes the bar fill from left to
    // right at its full height.
    bar_->setBarChangeRate({1.f, 0.f});
    bar_->setAnchorPoint({0.f, 0.5f});
    // Laid on the page over both backgrounds, where it would sit as a child of the first: the
    // full picture, shown with the last find, must not hide the full bar.
    bar_->setScale(barBackground_->getScaleX(), barBackground_->getScaleY());
    // The left middle of the background, where the bar's own anchor is put. World coordinates
    // serve as page coordinates because the page fills the window from its origin.
    bar_->setPosition(barBackground_->convertToWorldSpace({0.f, barBackground_->getContentSize().height * 0.5f}));
    bar_->setPercentage(progress_);
    addChild(bar_, kZControls);
}

void DigPageLayer::loadPositions() { trenchPoints_ = readTrenchPoints(layoutFile_, getScreenSize()); }

void DigPageLayer::addTrenches()
{
    const int key = GameManager::sharedInstance().getKey();
    const float H = getScreenSize().height;
    const std::array<int, kTrenchCount> slots = shuffledSlots();
    // A layout with fewer points than trenches gets a trench on each point it has.
    const size_t count = std::min<size_t>(kTrenchCount, trenchPoints_.size());
    for (size_t j = 0; j < count; ++j) {
        const std::string name = findPictureName(key, slots[j]);
        const HoleSequence& style = engine::Random::rand() % 2 == 1 ? holeFrames_.second : holeFrames_.first;
        // The picture file decides: a slot without one becomes an empty trench, so the pictures
        // present for the drawn slots set how many finds the page holds.
        const bool hasFind = engine::FileUtils::getInstance().isFileExist(name);
        CunettaObj* trench = CunettaObj::create(style, hasFind ? name.c_str() : kEmptyTrenchPicture);
        // Drawn before the check for null, so a trench that could not be made still uses up its
        // draw.
        const int size = engine::Random::rand() % 4;
        if (!trench) continue;
        if (hasFind) {
            // Counted only once the trench exists; a find counted without one could never be
            // caught, and the page could not be won.
            ++findsRemaining_;
        } else {
            trench->setEmpty(true);
        }
        trench->setPosition(trenchPoints_[j].getPosition());
        const float moundHeight = trench->getTerra()->getBoundingBox().size.height;
        if (moundHeight > 0.f) {
            // Sizes 0 to 3 make the mound 20, 22, 24 or 26 percent of the screen height. With H
            // 1000, a mound 400 high and size 3, the scale is 1.3 * (1000 / 400 * 0.2) = 0.65, so
            // the mound stands 260 high.
            trench->setScale((1.f + static_cast<float>(size) / 10.f) * (H / moundHeight * kMoundHeightFactor));
        }
        // The page takes the taps itself and looks up the trench in getCunetta, so that a tap also
        // swings the pickaxe and reaches the creatures.
        trench->setDisableDispatcher(true);
        trench->setDiscardTouchOnAlphaChannel(false);
        // Both lists start with the same trenches in the same order. Digging one out removes it
        // from the first alone, and describeForTrace reports as dug those missing there.
        trenches_.push_back(trench);
        allTrenches_.push_back(trench);
        addChild(trench, kZTrench);
    }
}

void DigPageLayer::onEnter()
{
    VORLA_PageLayer::onEnter();
    Analytics::logEvent("Dig", "Start", std::to_string(GameManager::sharedInstance().getKey()));
}

void DigPageLayer::describeForTrace(nlohmann::json& fields) const
{
    nlohmann::json trenches = nlohmann::json::array();
    for (const CunettaObj* trench : allTrenches_) {
        const bool dug = std::find(trenches_.begin(), trenches_.end(), trench) == trenches_.end();
        trenches.push_back({{"rect", traceRect(*trench->getTerra())}, {"find", !trench->getEmpty()}, {"dug", dug}});
    }
    nlohmann::json prize = nullptr;
    if (prizeButton_) {
        // Where it will stand once grown: it waits shrunk to nothing until the page is won.
        const engine::Size2 size = prizeButton_->getContentSize() * winScale_;
        const engine::Point2 centre = prizeButton_->getPosition();
        prize = traceRect(engine::Rect2(centre.x - size.width / 2.f, centre.y - size.height / 2.f, size.width,
                                        size.height));
    }
    // Grown to its size and still: the next tap on it leads on.
    const bool prizeShown = prizeButton_ && findsRemaining_ == 0 && prizeButton_->getScale() > 0.f &&
                            prizeButton_->getNumberOfRunningActions() == 0;
    fields["layout"] = {{"site", GameManager::sharedInstance().getKey()}, {"trenches", std::move(trenches)},
                        {"prize", std::move(prize)}, {"prizeShown", prizeShown}};
}

// --- leaving -------------------------------------------------------------------------------

void DigPageLayer::buttonIndietroClick(engine::Ref* sender) { runScene(SCENE_MAP, true, TRANSITION_CURTAINS); }

void DigPageLayer::pauseBtnBackClick(engine::Ref* sender) { runScene(SCENE_MAP, true, TRANSITION_CURTAINS); }

void DigPageLayer::buttonAvantiClick(engine::Ref* sender) { runScene(SCENE_CLEAN, true, TRANSITION_CURTAINS); }

void DigPageLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    if (key == engine::KeyCode::KEY_BACK) showPausePanel();
}

// --- voices --------------------------------------------------------------------------------

void DigPageLayer::playEffect(const char* file) { currentEffectId_ = VORLA_AudioEngine::sharedInstance()->playEffect(file); }

void DigPageLayer::stopCurrentEffect()
{
    // Negative until playEffect has first run, so a page left before a creature has spoken stops
    // nothing.
    if (currentEffectId_ < 0) return;
    VORLA_AudioEngine::sharedInstance()->stopEffect(currentEffectId_);
}

}  // namespace dunedig
