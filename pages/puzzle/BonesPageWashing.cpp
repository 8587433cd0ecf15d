// The puzzle page after the last piece: the dirt laid over the find, the sponge that washes
// it off, the clean check, the record of the find and the celebration.
#include "pages/puzzle/BonesPageLayer.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/RenderTexture.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/services/TraceLayout.h"
#include "game/GameManager.h"

namespace dunedig {

using namespace engine;

namespace {

constexpr float kSpongeFadeSeconds = 0.2f;
constexpr float kWinFadeSeconds = 0.5f;
constexpr const char* kWashSoundPrefix = "Spugna";
constexpr int kWashSounds = 4;
constexpr const char* kWashSoundKey = "endSoundSpugna";
constexpr const char* kSparkleKey = "runLuccichioSpugna";
constexpr const char* kNotebookKey = "openTaccuino";
constexpr float kSparkleDelayMin = 1.5f;
constexpr float kSparkleDelayMax = 4.f;
constexpr int kZSparkle = 70;
constexpr int kZRays = 2;
constexpr float kRaysWidthFactor = 1.5f;
constexpr float kRaysTurn = 120.f;
// Times the turning rays and the winning stars alike. It has to stay above twice kWinFadeSeconds,
// because the rays are held for what remains between the two fades: 5 - 2 x 0.5 = 4 seconds.
constexpr float kRaysSeconds = 5.f;
constexpr float kEndSizeFactor = 1.65f;
constexpr float kProfessorSlideSeconds = 0.5f;
constexpr float kProfessorStay = 5.f;
constexpr const char* kWinSounds[] = {"wow.mp3", "trombe.mp3"};
constexpr const char* kWinSparkleSound = "Glitter4.mp3";

}  // namespace

// --- the dirt -----------------------------------------------------------------------------------

void BonesPageLayer::applicaSporco()
{
    const Size2 screen = getScreenSize();
    // The assembled find, its pieces still grey, copied into the dirt layer.
    if (RenderTexture* copy = RenderTexture::create(int(screen.width), int(screen.height))) {
        copy->setPosition(getscreenMiddle());
        if (copy->beginWithClear(0.f, 0.f, 0.f, 0.f)) {
            copy->drawNode(figure_);
            copy->end();
        }
        const Image picture = copy->newImage();
        dirtLayer_->renderScreenshot(&picture);
    }
    dirtLayer_->setPaintModality(kPaintModalityEverywhere);
    dirtLayer_->setBrushPredefinedType(VORLA_Brush_Type_1);
    dirtLayer_->setBrushRubber(true);
    dirtLayer_->setBrushDimension(100.f);

    // The outline is one of the figure's children too. It is left out here because its rectangle
    // is passed to the cells separately and, counted as a piece, would span the whole area by
    // itself.
    std::vector<Rect2> pieces;
    DressObject* outline = figure_->getOutline();
    for (DressObject* piece : figure_->piecesOfCategory(kPieceCategory)) {
        if (piece != outline) pieces.push_back(windowRect(*piece));
    }
    dirtCells_.lay(outlineRect(), kDirtCellShare * screen.height, pieces);
    // The copy of the find lies on the outline; the rest of the layer is empty.
    dirtLayer_->setShownArea(outlineRect());
}

void BonesPageLayer::enableSpugnaModality() { spongeMode_ = true; }

// --- the sponge -------------------------------------------------------------------------------------

void BonesPageLayer::showSponge()
{
    if (sponge_) sponge_->runAction(FadeTo::create(kSpongeFadeSeconds, 255));
    if (spongeIcon_) spongeIcon_->runAction(FadeTo::create(kSpongeFadeSeconds, 0));
}

// Makes this touch the owner of the sponge. A touch that begins later takes it over by replacing
// the id, after which the moves and the end of the earlier one are ignored. Without a sponge the
// touch is refused and nothing reaches the dirt layer.
bool BonesPageLayer::spongeBegan(Touch* touch)
{
    if (!sponge_) return false;
    sponge_->setCurrTouchId(touch->getId());
    sponge_->stopAllActions();
    sponge_->setPosition(touch->getLocation());
    showSponge();
    dirtLayer_->onTouchBegan(touch, nullptr);
    return true;
}

void BonesPageLayer::spongeMoved(Touch* touch)
{
    if (!sponge_ || sponge_->getCurrTouchId() != touch->getId() || clean_) return;
    // Brings a hidden sponge back while the finger is still down. The count of running actions
    // matters: a fade-in that has just begun still shows opacity 0, and each move would otherwise
    // add another.
    if (sponge_->getOpacity() == 0 && sponge_->getNumberOfRunningActions() == 0) showSponge();
    const Point2 at = touch->getLocation();
    sponge_->setPosition(at);
    // Only the find itself washes: outside its rectangle the sponge just follows the finger.
    if (!outlineRect().containsPoint(at)) return;
    dirtLayer_->onTouchMoved(touch, nullptr);
    dirtCells_.wash(at);
    // A non-zero id means a washing sound is under way, so a stream of moves starts one sound at a
    // time.
    if (spongeSoundId_ == 0) playSoundSpugna();
}

void BonesPageLayer::spongeEnded(Touch* touch, bool cancelled)
{
    if (!sponge_ || sponge_->getCurrTouchId() != touch->getId()) return;
    sponge_->setCurrTouchId(-1);
    // A fade-in still running would bring the put-away sponge back to full opacity.
    sponge_->stopAllActions();
    // Parked two screen widths across, at x 2048 on a screen 1024 wide, the sponge is away from
    // the find, so runLuccichioSpugna makes no sparkle for it.
    sponge_->setPosition(2.f * getScreenSize().width, 0.f);
    sponge_->setOpacity(0);
    if (spongeIcon_) {
        spongeIcon_->stopAllActions();
        spongeIcon_->setOpacity(255);
    }
    if (cancelled) {
        dirtLayer_->onTouchCancelled(touch, nullptr);
    } else {
        dirtLayer_->onTouchEnded(touch, nullptr);
    }
}

void BonesPageLayer::playSoundSpugna()
{
    // The draw runs from 0 to 3 and the files count from 1, so a draw of 2 plays Spugna3.mp3.
    const int which = 1 + static_cast<int>(Random::arc4randomUniform(kWashSounds));
    const int id = VORLA_AudioEngine::sharedInstance()->playEffect(kWashSoundPrefix + std::to_string(which) + ".mp3");
    // Taken as playing until the timer ends it, whatever id came back (effects may be off).
    spongeSoundId_ = id != 0 ? id : -1;
    scheduleOnce([this](float) { endSoundSpugna(); }, kWashSoundSeconds, kWashSoundKey);
}

void BonesPageLayer::endSoundSpugna() { spongeSoundId_ = 0; }

// Makes an emitter that the caller still has to size, place and add to a parent. It removes itself
// once finished, so callers keep no pointer to it. If the star texture cannot be loaded the system
// is returned without it; null comes back only when the system itself could not be made.
ParticleSystem* BonesPageLayer::sparkles(float duration) const
{
    ParticleSystem* system = ParticleSystem::create(kSparkles);
    if (!system) return nullptr;
    if (TextureCache* textures = Director::getInstance()->getTextureCache()) {
        if (Texture2D* stars = textures->addImage(kSparkleTexture)) system->setTexture(stars);
    }
    system->setDuration(duration);
    system->setPositionType(ParticlePositionType::Grouped);
    system->setAutoRemoveOnFinish(true);
    return system;
}

// Keeps itself going: a run books the next one 1.5 to 4 seconds later, even when the sponge is off
// the find and nothing was shown. The chain ends at the first run that finds the page clean or no
// sponge.
void BonesPageLayer::runLuccichioSpugna()
{
    if (clean_ || !sponge_) return;
    const Point2 at = sponge_->getPosition();
    if (outlineRect().containsPoint(at)) {
        if (ParticleSystem* sparkle = sparkles(0.5f)) {
            const Size2 size = sponge_->getBoundingBox().size;
            sparkle->setLife(0.5f);
            sparkle->setLifeVar(0.2f);
            // Sizes follow the sponge: for one 200 high the particles start at 10, give or take 1,
            // and grow to about 16.5. The position variance of half its box spreads them over the
            // whole sponge.
            sparkle->setStartSize(0.05f * size.height);
            sparkle->setStartSizeVar(0.005f * size.height);
            sparkle->setEndSize(kEndSizeFactor * 0.05f * size.height);
            sparkle->setEndSizeVar(0.005f * size.height);
            sparkle->setPosVar({size.width / 2.f, size.height / 2.f});
            sparkle->setPosition(at);
            addChild(sparkle, kZSparkle);
        }
        VORLA_AudioEngine::sharedInstance()->playEffect(kSparkleSound);
    }
    scheduleOnce([this](float) { runLuccichioSpugna(); }, Random::uniform(kSparkleDelayMin, kSparkleDelayMax),
                 kSparkleKey);
}

// --- clean ---------------------------------------------------------------------------------------------

void BonesPageLayer::updateCleanStateScheduler(float)
{
    if (clean_ || !DirtCells::cleanEnough(getDirtyPixels(), initialDirtCells_)) return;
    unschedule(kCleanCheckKey);
    // Set before the win is recorded and shown: from here spongeMoved stops washing, the sparkle
    // chain ends at its next run, and a further check returns at once, so the find is recorded
    // once.
    clean_ = true;
    // What dirt is left goes at once.
    if (RenderTexture* layer = dirtLayer_->getRenderTexture()) layer->setVisible(false);
    recordFind();
    showWinPanel();
}

void BonesPageLayer::recordFind() { GameManager::sharedInstance().completeFind(); }

void BonesPageLayer::showWinPanel()
{
    spongeMode_ = false;
    // Whichever of the two is on show fades out and the other is put at 0 at once; the sponge's
    // opacity tells whether it was in use when the page came clean.
    if (sponge_ && spongeIcon_) {
        if (sponge_->getOpacity() == 0) {
            spongeIcon_->stopAllActions();
            spongeIcon_->runAction(FadeTo::create(kWinFadeSeconds, 0));
            sponge_->setOpacity(0);
        } else {
            sponge_->stopAllActions();
            sponge_->runAction(FadeTo::create(kWinFadeSeconds, 0));
            spongeIcon_->setOpacity(0);
        }
    }

    const Size2 screen = getScreenSize();
    if (Sprite* rays = Sprite::create(kRays)) {
        const float width = rays->getContentSize().width;
        // A picture 512 wide on a screen 1024 wide is scaled by 1.5 x 1024 / 512 = 3. A width of 0
        // skips the division and leaves the scale alone.
        if (width > 0.f) rays->setScale(kRaysWidthFactor * screen.width / width);
        rays->setPosition(figureArea_.getMidX(), figureArea_.getMidY());
        rays->setOpacity(0);
        addChild(rays, kZRays);
        // The turn and the chain of fades run together and both last 5 seconds (0.5 in, 4 held,
        // 0.5 out), so the rays are invisible again when they are removed.
        rays->runAction(Sequence::create(
            Spawn::create(RotateBy::create(kRaysSeconds, kRaysTurn),
                          Sequence::create(FadeTo::create(kWinFadeSeconds, 255),
                                           DelayTime::create(kRaysSeconds - 2.f * kWinFadeSeconds),
                                           FadeTo::create(kWinFadeSeconds, 0))),
            RemoveSelf::create()));
    }
    for (const char* sound : kWinSounds) VORLA_AudioEngine::sharedInstance()->playEffect(sound);

    if (DressObject* outline = figure_->getOutline(); outline && figure_->getScaleX() > 0.f) {
        if (ParticleSystem* stars = sparkles(kRaysSeconds)) {
            // Sizes are given on the screen; the figure scales what it holds.
            const float toFigure = 1.f / figure_->getScaleX();
            const Rect2 box = outline->getBoundingBox();
            stars->setLife(1.5f);
            stars->setLifeVar(0.5f);
            // With the figure at scale 0.5 on a screen 1000 high, toFigure is 2: the start size is
            // 40 here and 20 as seen.
            stars->setStartSize(0.02f * screen.height * toFigure);
            stars->setStartSizeVar(0.002f * screen.height * toFigure);
            stars->setEndSize(kEndSizeFactor * 0.02f * screen.height * toFigure);
            stars->setEndSizeVar(0.002f * screen.height * toFigure);
            stars->setPosition(box.getMidX(), box.getMidY());
            stars->setPosVar({box.size.width / 2.f, box.size.height / 2.f});
            figure_->addChild(stars, kZSparkle);
        }
        VORLA_AudioEngine::sharedInstance()->playEffect(kWinSparkleSound);
    }

    if (professor_) {
        const float width = professor_->getBoundingBox().size.width;
        // Both moves are relative, so the professor ends where he started: across by his own width
        // in 0.5 seconds, a wait of 5 seconds, and back.
        professor_->runAction(Sequence::create(
            EaseInOut::create(MoveBy::create(kProfessorSlideSeconds, {width, 0.f}), 2.f),
            DelayTime::create(kProfessorStay),
            EaseInOut::create(MoveBy::create(kProfessorSlideSeconds, {-width, 0.f}), 2.f)));
    }
    scheduleOnce([this](float) { openTaccuino(); }, kNotebookDelay, kNotebookKey);
}

}  // namespace dunedig
