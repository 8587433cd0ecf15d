// The puzzle page's assembling phase: a piece pulled out of the strip follows the finger,
// snaps onto the figure close to its place, or vanishes when the finger lifts elsewhere.
#include "pages/puzzle/BonesPageLayer.h"

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/touch/VORLA_TouchObject.h"

namespace dunedig {

using namespace engine;

namespace {

constexpr Color3 kBlack{0, 0, 0};
constexpr Color3 kWhite{255, 255, 255};
constexpr float kSpongeIconSeconds = 1.f;
constexpr float kSpongeIconElasticPeriod = 0.4f;
constexpr float kStripOutSeconds = 2.f;

VORLA_TouchObject* iconShowing(const ScrollViewLayer* strip, const DressObject* piece)
{
    if (!strip || !piece) return nullptr;
    for (Node* child : strip->getContainer()->getChildren()) {
        auto* icon = dynamic_cast<VORLA_TouchObject*>(child);
        if (icon && icon->getfilename() == piece->getfilename()) return icon;
    }
    return nullptr;
}

}  // namespace

VORLA_TouchObject* BonesPageLayer::getCurrentObjectScrollView() const { return iconShowing(strip_, currentDress_.get()); }

VORLA_TouchObject* BonesPageLayer::getCurrentObjectScrollViewBack() const
{
    return currentDress_ ? iconShowing(strip_, currentDress_->getObjectPart()) : nullptr;
}

void BonesPageLayer::takePiece(Touch* touch)
{
    // The strip hears a move after the page: its exit flag is the one of the move before.
    if (!touchBeganInStrip_ || !strip_->getTouchExit() || strip_->getCurrentObject() < 1) return;
    DressObject* piece = figure_->getObject(strip_->getCurrentObject(), strip_->getCurrentCategory());
    if (!piece) return;
    currentDress_ = piece;
    if (VORLA_TouchObject* icon = getCurrentObjectScrollView(); icon && icon->getLocked()) {
        // Already on the figure: the copy goes at once and nothing shows.
        currentDress_.reset();
        return;
    }
    VORLA_AudioEngine::sharedInstance()->playEffect(kDetachSound);
    addChild(piece, 0);
    piece->setAnchorPoint(kHeldAnchor);
    piece->setPosition(touchLocation_);
    piece->setCurrTouchId(touch->getId());
    piece->showShadow();
    piece->setColor(kLightGrey);
    if (DressObject* front = piece->getObjectPart(); front && front->getParent() == piece) front->setColor(kLightGrey);
}

void BonesPageLayer::movePiece()
{
    currentDress_->setPosition(touchLocation_);
    if (figure_->isInFinalPosition(currentDress_.get(), touchLocation_)) snapPiece();
}

void BonesPageLayer::lockIcon(VORLA_TouchObject* icon)
{
    if (!icon || icon->getLocked()) return;
    icon->setLocked(true);
    icon->setOpacity(kLockedIconOpacity);
    icon->setColor(kBlack);
    --remainingIcons_;
}

void BonesPageLayer::snapPiece()
{
    RefPtr<DressObject> held = currentDress_;
    const int id = held->getIdObject();
    const int category = held->getIdCategory();
    figure_->loadObject(id, category);
    DressObject* outline = figure_->getOutline();
    for (DressObject* placed : figure_->piecesOfCategory(category)) {
        if (placed != outline && placed->getIdObject() == id) placed->setColor(kLightGrey);
    }
    lockIcon(getCurrentObjectScrollView());
    lockIcon(getCurrentObjectScrollViewBack());

    held->removeFromParent();
    currentDress_.reset();
    dragActive_ = false;
    VORLA_AudioEngine::sharedInstance()->playEffect(kAttachSound);
    if (remainingIcons_ <= 0) completePuzzle();
}

void BonesPageLayer::dropPiece()
{
    if (!currentDress_) return;
    VORLA_TouchObject* icon = getCurrentObjectScrollView();
    if (!icon || !icon->getLocked()) VORLA_AudioEngine::sharedInstance()->playEffect(kMissSound);
    currentDress_->removeFromParent();
    currentDress_.reset();
}

void BonesPageLayer::completePuzzle()
{
    VORLA_AudioEngine::sharedInstance()->playEffect(kCompleteSound);
    applicaSporco();
    initialDirtCells_ = getDirtyPixels();
    DressObject* outline = figure_->getOutline();
    // The true colours under the dirt, which still shows them grey.
    for (DressObject* piece : figure_->piecesOfCategory(kPieceCategory)) {
        if (piece != outline) piece->setColor(kWhite);
    }
    if (spongeIcon_) {
        spongeIcon_->runAction(Sequence::create(
            EaseElasticOut::create(ScaleTo::create(kSpongeIconSeconds, spongeIconScale_), kSpongeIconElasticPeriod),
            CallFunc::create([this] { enableSpugnaModality(); })));
    } else {
        enableSpugnaModality();
    }
    runLuccichioSpugna();
    schedule([this](float dt) { updateCleanStateScheduler(dt); }, kCleanCheckSeconds, kCleanCheckKey);

    const float W = getScreenSize().width;
    for (Node* node : {static_cast<Node*>(strip_), static_cast<Node*>(stripBackdrop_)}) {
        if (node) node->runAction(EaseExponentialOut::create(MoveTo::create(kStripOutSeconds, {W, node->getPositionY()})));
    }
}

}  // namespace dunedig
