/*
 * Runs the cleaning as a loop around currentTool_: touches drag its hand and call cleanPezzo,
 * which finds the piece under the finger, then fades or removes the stain of that tool. Removals
 * count down the tool's stains and the page's pieces. The last stain of a tool ends in finishTool,
 * which clears currentTool_ so that strokes stop. When the finger lifts, bringNextTool flies in
 * the next icon, and its landing sets currentTool_ again. The last piece leads to showWinPanel
 * instead.
 */
#include "pages/clean/CleanPageLayer.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/touch/VORLA_TouchObjectShadow.h"
#include "game/site/DigBursts.h"
#include "pages/clean/CleanEffects.h"
#include "pages/clean/CleanPiece.h"

// The cleaning page at play: choosing the tools and bringing in the next one, the strokes
// and what they leave behind, the tool sounds, and the touches that drive them. The page's
// building, its win and its ways out are in CleanPageLayer.cpp.

namespace dunedig {

namespace {

constexpr int kZParticles = 1;
constexpr int kZSparkle = 70;
constexpr float kHandToolFadeSeconds = 0.2f;
constexpr float kIconEaseRate = 2.f;
constexpr float kToolReturnSeconds = 0.5f;
constexpr float kToolReturnEaseRate = 0.5f;
constexpr float kBumpFactor = 1.1f;
constexpr float kBumpSeconds = 0.2f;
constexpr float kBumpEaseRate = 0.4f;
constexpr float kParticleScale = 2.f;  // of the table's scale
// Must stay a power of two, because pieceCleaned picks the sound with the bit mask
// kGlitterSoundCount - 1.
constexpr int kGlitterSoundCount = 4;

// The scalpel's chips: small brown flakes, quick and short-lived.
DebrisLook scalpelChips(float scale)
{
    DebrisLook look;
    look.particles = 30;
    look.startColor = {0.4f, 0.2f, 0.f, 1.f};
    look.endColor = {0.4f, 0.2f, 0.f, 0.f};
    look.startSize = 1.f;
    look.endSize = 4.f;
    look.life = 0.2f;
    look.lifeVariance = 0.4f;
    look.speed = 100.f;
    look.scale = scale;
    return look;
}

void play(const std::string& file) { VORLA_AudioEngine::sharedInstance()->playEffect(file); }

}  // namespace

// --- tools ---------------------------------------------------------------------------------

CleanPageLayer::Tool* CleanPageLayer::toolOfTag(int tag)
{
    for (Tool& tool : tools_) {
        if (tool.spec && tool.spec->tag == tag) return &tool;
    }
    return nullptr;
}

const CleanPageLayer::Tool* CleanPageLayer::toolOfTag(int tag) const
{
    // Casting const away is sound here because the other overload only reads the tools.
    return const_cast<CleanPageLayer*>(this)->toolOfTag(tag);
}

CleanPageLayer::Tool* CleanPageLayer::toolOfIcon(const engine::Ref* icon)
{
    for (Tool& tool : tools_) {
        if (tool.icon && tool.icon == icon) return &tool;
    }
    return nullptr;
}

engine::Point2 CleanPageLayer::iconPlace(const Tool& tool) const
{
    const engine::Size2 panelSize = panel_->getContentSize();
    // The place is held as fractions of the panel's size, so {0.5, 0.5} is its middle. The result
    // is in panel space, where the icons live.
    return {tool.spec->iconPlace.x * panelSize.width, tool.spec->iconPlace.y * panelSize.height};
}

void CleanPageLayer::strumentoSelected(engine::Ref* sender)
{
    play(kSelectSound);
    Tool* chosen = toolOfIcon(sender);
    // The tool already in use has its overlay showing, so pressing it again gives the sound and
    // nothing more.
    if (!chosen || chosen->overlay->isVisible()) return;
    // Every icon returns to its unselected look first, so that at most one overlay is visible when
    // the last loop looks for the current tool.
    for (Tool& tool : tools_) {
        tool.icon->stopAllActions();
        tool.icon->setScale(1.f);
        tool.icon->setOpacity(255);
        tool.overlay->setVisible(false);
    }
    chosen->icon->setOpacity(0);
    chosen->overlay->setVisible(true);
    for (Tool& tool : tools_) {
        // Hidden hands wait one screen width beyond the right edge. Opacity 0 also matters:
        // onTouchMoved takes it as the sign that a hand still has to fade in.
        tool.hand->setPosition(2.f * getScreenSize().width, 0.f);
        tool.hand->setOpacity(0);
    }
    currentTool_ = nullptr;
    for (Tool& tool : tools_) {
        if (tool.overlay->isVisible()) {
            currentTool_ = &tool;
            break;
        }
    }
}

void CleanPageLayer::landIcon(int tag)
{
    Tool* tool = toolOfTag(tag);
    if (!tool) return;
    // Landing goes through the same path as a press, so it also plays the select sound and sets
    // currentTool_.
    strumentoSelected(tool->icon);
    tool->icon->setEnabled(true);
}

void CleanPageLayer::enableBisturi() { landIcon(kCleanScalpel); }

void CleanPageLayer::enableCompressore() { landIcon(kCleanCompressor); }

void CleanPageLayer::bringNextTool()
{
    // Called at the end of each touch, so it must do nothing while a tool is in use. Once all
    // three are finished the loop finds none and the page stays without a tool.
    if (currentTool_) return;
    for (Tool& tool : tools_) {
        if (tool.finished) continue;
        // The first tool in the list is selected where it stands, without a flight.
        if (&tool == &tools_[0]) {
            strumentoSelected(tool.icon);
            return;
        }
        // An icon on its way counts as the next tool: a touch ending during its flight
        // must not call the one after it in too.
        if (tool.icon->getNumberOfRunningActions() > 0) return;
        tool.icon->setEnabled(false);
        // Only the second and third tools get this far. Whatever is not the scalpel lands as the
        // compressor, so a further tool would need its own case here.
        const bool scalpel = tool.spec->tag == kCleanScalpel;
        // Wait and flight take 0.2 + 1.0 = 1.2 s, longer than the 0.5 s the finished hand needs to
        // return, so that return is over before strumentoSelected parks the hands.
        tool.icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(kIconWaitSeconds),
            engine::EaseOut::create(engine::MoveTo::create(kIconFlightSeconds, iconPlace(tool)), kIconEaseRate),
            engine::CallFunc::create([this, scalpel] { scalpel ? enableBisturi() : enableCompressore(); })));
        return;
    }
}

void CleanPageLayer::finishTool(Tool& tool)
{
    tool.finished = true;
    // A fade-in may still be running and would work against the fade-out below.
    tool.hand->stopAllActions();
    // The icon's position is in panel space but the hand is a child of the page, so the point goes
    // through world space.
    const engine::Point2 iconOnPage = convertToNodeSpace(panel_->convertToWorldSpace(tool.icon->getPosition()));
    tool.hand->runAction(
        engine::EaseIn::create(engine::MoveTo::create(kToolReturnSeconds, iconOnPage), kToolReturnEaseRate));
    tool.hand->runAction(engine::FadeTo::create(kToolReturnSeconds, 0));
    tool.icon->setOpacity(255);
    tool.overlay->setVisible(false);
    tool.icon->setEnabled(false);
    if (engine::Sprite* check = engine::Sprite::create(kCheckMarkPicture)) {
        check->setPosition(tool.icon->getPosition());
        panel_->addChild(check);
        tool.checkMark = check;
    }
    // From here moves of the finger still down are ignored; its lifting calls bringNextTool.
    currentTool_ = nullptr;
    play(kToolDoneSound);
}

// --- strokes -------------------------------------------------------------------------------

VORLA_TouchObjectShadow* CleanPageLayer::getPezzo(engine::Point2 point)
{
    for (VORLA_TouchObjectShadow* piece : pieces_) {
        // Clean pieces are locked and skipped, so a stroke reaches a dirty piece that overlaps
        // them.
        if (!piece->getLocked() && piece->containsTouchLocation(point)) return piece;
    }
    return nullptr;
}

void CleanPageLayer::cleanPezzo(engine::Point2 point)
{
    if (!currentTool_) return;
    currentPiece_ = getPezzo(point);
    if (!currentPiece_) return;
    // The piece's tag is its index in both pieces_ and masks_, so the two lists must keep the same
    // order.
    const auto index = static_cast<std::size_t>(currentPiece_->getTag());
    Tool& tool = *currentTool_;
    engine::Sprite* stain = getStain(index, tool.spec->tag);
    if (!stain || stain->getOpacity() == 0) return;  // this layer is gone from this piece

    // Puff and sound come before the test for a running fade, so they go on while the finger rubs
    // a fading layer. Dust and chips appear only when a stroke starts a new fade.
    if (tool.spec->tag == kCleanCompressor) {
        if (engine::ParticleSystem* puff = makeAirPuff(*tool.hand)) addChild(puff, kZParticles);
    }
    if (!toolSoundPausing_) playSoundStrumento();
    if (stain->getNumberOfRunningActions() > 0) return;  // one fade at a time

    // No fade is running here, so the step starts from a settled opacity and not from a value
    // halfway through.
    const uint8_t next = stainAfterStroke(stain->getOpacity());
    if (next > 0) {
        stain->runAction(engine::FadeTo::create(kStainFadeSeconds, next));
        strokeEffects(tool);
        return;
    }
    // Set at once, not faded: allStainsGone reads the opacity straight away, and the zero keeps
    // later strokes from counting this stain again.
    stain->setOpacity(0);
    removeStain(index, tool);
}

void CleanPageLayer::strokeEffects(const Tool& tool)
{
    const float scale = background_->getScaleY() * kParticleScale;
    // The compressor has no case here because cleanPezzo has already made its puff.
    if (tool.spec->tag == kCleanBrush) {
        if (engine::ParticleSystem* dust = makeBrushDust(tool.hand->getPosition(), scale)) addChild(dust, kZParticles);
    } else if (tool.spec->tag == kCleanScalpel) {
        launchDebris(*this, tool.hand->getPosition(), kZParticles, scalpelChips(scale));
    }
}

void CleanPageLayer::removeStain(std::size_t index, Tool& tool)
{
    VORLA_TouchObjectShadow* piece = pieces_[index];
    engine::ClippingNode* mask = masks_[index];
    const float scale = background_->getScaleY() * pieceScale_;
    // Piece and mask are separate nodes and must swell together to keep the stains on the piece.
    // At a scale of 0.5 both grow to 0.55 and come back to 0.5.
    for (engine::Node* node : {static_cast<engine::Node*>(piece), static_cast<engine::Node*>(mask)}) {
        node->runAction(engine::Sequence::create(
            engine::EaseIn::create(engine::ScaleTo::create(kBumpSeconds, kBumpFactor * scale), kBumpEaseRate),
            engine::EaseOut::create(engine::ScaleTo::create(kBumpSeconds, scale), kBumpEaseRate)));
    }
    --tool.stainsRemaining;
    // The last stain of a tool gets the tool's closing sound from finishTool in place of the stain
    // sound.
    if (tool.stainsRemaining == 0) {
        finishTool(tool);
    } else {
        play(kStainGoneSound);
    }
    // Comes after finishTool, so when the last stain of all goes, currentTool_ is already null as
    // the win starts.
    if (allStainsGone(*mask)) pieceCleaned(index);
}

void CleanPageLayer::pieceCleaned(std::size_t index)
{
    VORLA_TouchObjectShadow* piece = pieces_[index];
    piece->setLocked(true);
    // Nothing of it shows any more; hidden, it no longer costs its stencil pass every frame.
    masks_[index]->setVisible(false);
    if (engine::ParticleSystem* stars = makeSparkle(piece->getBoundingBox())) addChild(stars, kZSparkle);
    const uint32_t r = engine::Random::arc4random();
    // The mask keeps the two lowest bits: r = 6 gives 6 & 3 = 2, hence Glitter3.mp3.
    play("Glitter" + std::to_string((r & (kGlitterSoundCount - 1)) + 1) + ".mp3");
    --piecesRemaining_;
    if (piecesRemaining_ == 0) showWinPanel();
}

void CleanPageLayer::playSoundStrumento()
{
    if (!currentTool_) return;
    const CleanToolSpec& spec = *currentTool_->spec;
    toolSoundId_ = VORLA_AudioEngine::sharedInstance()->playEffect(toolSoundFile(spec));
    // The gate belongs to the page, not to a tool, and stays shut for spec.soundPause seconds,
    // however long the sound itself is.
    toolSoundPausing_ = true;
    engine::Action* pause = engine::Sequence::create(engine::DelayTime::create(spec.soundPause),
                                                     engine::CallFunc::create([this] { endSoundStrumento(); }));
    pause->setTag(kToolSoundPauseTag);
    runAction(pause);
}

void CleanPageLayer::endSoundStrumento()
{
    toolSoundId_ = 0;
    toolSoundPausing_ = false;
}

// --- touches -------------------------------------------------------------------------------

bool CleanPageLayer::ownsTouch(const engine::Touch* touch) const
{
    // A touch that begins later overwrites the id, so the newest finger takes over the tool and
    // moves of the earlier one are ignored.
    return currentTool_ && currentTool_->hand->getCurrTouchId() == touch->getId();
}

void CleanPageLayer::showHandTool(engine::Point2 at)
{
    currentTool_->hand->setPosition(at);
    currentTool_->hand->runAction(engine::FadeTo::create(kHandToolFadeSeconds, 255));
}

bool CleanPageLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!currentTool_ || piecesRemaining_ == 0) return false;
    currentTool_->hand->setCurrTouchId(touch->getId());
    const engine::Point2 at = convertToNodeSpace(touch->getLocation());
    // A touch in the top fifth (the tools panel) keeps the tool out of sight.
    if (at.y < kHandToolLine * H()) showHandTool(at);
    // A touch above the line still strokes a piece there; only the hand stays hidden.
    cleanPezzo(touch->getLocation());
    return true;
}

void CleanPageLayer::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    if (!currentTool_ || !ownsTouch(touch) || piecesRemaining_ == 0) return;
    VORLA_TouchObject* hand = currentTool_->hand;
    const engine::Point2 at = convertToNodeSpace(touch->getLocation());
    hand->setPosition(at);
    // This serves a drag that began on the panel and comes down to the table. Testing for running
    // actions keeps successive moves from stacking fades.
    if (at.y < kHandToolLine * H() && hand->getOpacity() == 0 && hand->getNumberOfRunningActions() == 0) {
        hand->runAction(engine::FadeTo::create(kHandToolFadeSeconds, 255));
    }
    // Comes last because it can finish the tool and leave currentTool_ null.
    cleanPezzo(touch->getLocation());
}

void CleanPageLayer::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    // Must precede the ownership test, which fails for the finger that finished a tool, as
    // currentTool_ is then null.
    bringNextTool();
    if (!ownsTouch(touch)) return;
    currentTool_->hand->setCurrTouchId(-1);
    currentPiece_ = nullptr;
}

void CleanPageLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    // A finished tool's last touch may end in a cancel (the window losing the focus):
    // the next tool must come all the same, or no touch could ever bring it.
    bringNextTool();
    if (!ownsTouch(touch)) return;
    VORLA_TouchObject* hand = currentTool_->hand;
    hand->setCurrTouchId(-1);
    // Unlike a normal lift, which leaves the hand where it was, a cancel parks it out of sight.
    hand->setPosition(2.f * getScreenSize().width, 0.f);
    hand->setOpacity(0);
    currentPiece_ = nullptr;
}

void CleanPageLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) { showPausePanel(); }

}  // namespace dunedig
