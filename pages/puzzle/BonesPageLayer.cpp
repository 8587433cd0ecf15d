#include "pages/puzzle/BonesPageLayer.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "framework/layers/ScreenRatio.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "framework/services/Analytics.h"
#include "framework/services/Trace.h"
#include "framework/services/TraceLayout.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/widgets/VORLA_Button.h"
#include "game/GameManager.h"
#include "pages/puzzle/InfoDinoPanel.h"

namespace dunedig {

using namespace engine;

namespace {

constexpr float kStripX = 0.865f;
constexpr float kStripXWide = 0.83f;
constexpr float kStripWidth = 0.145f;
constexpr float kWideRatio = 1.92f;
constexpr float kStripBackdropWideFactor = 1.3f;
constexpr float kFigureAreaCut = 0.155f;
constexpr float kFigureHeightShare = 0.8f;
constexpr float kFigureWidthShare = 0.94f;
constexpr float kInfoWidthShare = 0.1f;
constexpr float kBackHeightShare = 0.16f;
constexpr float kProfessorHeightShare = 0.7f;
constexpr float kSpongeIconHeightShare = 0.2f;
constexpr float kSpongeHeightShare = 0.25f;
constexpr float kTitleSizeDivisor = 14.f;
constexpr Point2 kTitleAtInBackground{512.f, 700.f};
constexpr float kTitleRotation = -3.5f;
constexpr const char* kTitlePrefix = "dino_";
constexpr float kInfoOutSeconds = 0.3f;
constexpr float kInfoOutElasticPeriod = 10.f;
constexpr float kInfoInSeconds = 2.f;
constexpr float kNotebookInShare = 0.45f;

constexpr int kZBackground = 0;
constexpr int kZStrip = 0;
constexpr int kZFigure = 0;
constexpr int kZTitle = 2;
constexpr int kZBackButton = 2;
constexpr int kZNotebook = 2;
constexpr int kZDirt = 2;
constexpr int kZProfessor = 3;
constexpr int kZSponge = 3;
constexpr int kZInfoButton = 11;

float uniformScaleFor(const Node& node, float extent, bool byWidth)
{
    const Size2 own = node.getContentSize();
    const float side = byWidth ? own.width : own.height;
    return side > 0.f ? extent / side : 1.f;
}

}  // namespace

BonesPageLayer* BonesPageLayer::create() { return createAutoreleased<BonesPageLayer>(); }

BonesPageLayer::~BonesPageLayer()
{
    // The figure and the strip read the catalogue: they let go of it before it goes.
    if (figure_) figure_->setConfig(nullptr);
    currentDress_.reset();
}

bool BonesPageLayer::init()
{
    if (!VORLA_PageLayer::init()) return false;
    // The page hears every touch after the icons and buttons and hands it on to the strip.
    setnotPassThrough(false);
    enableSingleTouch(kDispatchSceneGraph);
    currentDress_.reset();
    clean_ = false;
    initialDirtCells_ = 0;
    spongeSoundId_ = 0;

    // Loaded once now, so the first sparkle does not wait for the file.
    ParticleSystem::create(kSparkles);

    config_ = std::make_unique<modelPackConfig>();
    config_->loadCharacter(kCataloguePack, kCatalogueConfiguration, GameManager::sharedInstance().getKey());

    const Size2 screen = getScreenSize();
    if (!addBackground()) return false;
    const float x = screenRatio(screen) >= kWideRatio ? kStripXWide : kStripX;
    stripArea_ = Rect2(x * screen.width, 0.f, kStripWidth * screen.width, screen.height);
    addStripBackdrop();
    addInfoButton();
    figureArea_ = Rect2(0.f, 0.f, screen.width - kFigureAreaCut * screen.width, screen.height);
    if (!addFigure() || !addStrip()) return false;
    addTitle();
    addProfessor();
    addBackButton();
    addSponge();
    if (!addDirtLayer()) return false;

    scheduleUpdate();
    Analytics::logScreen("Bones Page");
    return true;
}

// --- building ------------------------------------------------------------------------------------

bool BonesPageLayer::addBackground()
{
    Sprite* background = Sprite::create(kBackground);
    if (!background) return false;
    const Size2 screen = getScreenSize();
    const Size2 own = background->getContentSize();
    if (own.width <= 0.f || own.height <= 0.f) return false;
    background->setScale(screen.width / own.width, screen.height / own.height);
    // The bottom layer and opaque: copied over the frame rather than blended into it.
    background->setBlendFunc(BlendFunc::disabled());
    backgroundSize_ = own;
    background->setPosition(getscreenMiddle());
    addChild(background, kZBackground);
    return true;
}

void BonesPageLayer::addStripBackdrop()
{
    stripBackdrop_ = Sprite::create(kStripBackdrop);
    if (!stripBackdrop_) return;
    const Size2 screen = getScreenSize();
    const Size2 own = stripBackdrop_->getContentSize();
    if (own.width <= 0.f || own.height <= 0.f) return;
    float scaleX = stripArea_.size.width / own.width;
    if (screenRatio(screen) >= kWideRatio) scaleX *= kStripBackdropWideFactor;
    stripBackdrop_->setAnchorPoint({0.f, 0.f});
    stripBackdrop_->setScale(scaleX, screen.height / own.height);
    stripBackdrop_->setPosition(screen.width - own.width * scaleX, 0.f);
    addChild(stripBackdrop_, kZStrip);
}

void BonesPageLayer::addInfoButton()
{
    infoButton_ = VORLA_Button::create(kInfoButton);
    if (!infoButton_) return;
    const Size2 screen = getScreenSize();
    infoButton_->setScale(uniformScaleFor(*infoButton_, kInfoWidthShare * screen.width, true));
    infoButton_->setAnchorPoint({0.5f, 0.5f});
    const Size2 shown = infoButton_->getBoundingBox().size;
    // Out of view at the right until the notebook is first closed.
    infoButton_->setPosition(screen.width + shown.width, shown.height / 2.f + screen.height / 100.f);
    infoButton_->setSelectorRelease(this, DUNEDIG_SELECTOR(BonesPageLayer::infoButtonPressed));
    addChild(infoButton_, kZInfoButton);
}

bool BonesPageLayer::addFigure()
{
    figure_ = CharacterNode::create(config_.get());
    if (!figure_) return false;
    figure_->disableAllAnimation();
    figure_->loadDefaultObject();
    if (DressObject* outline = figure_->getOutline()) {
        const float A = figureArea_.size.width, B = figureArea_.size.height;
        const Size2 box = outline->getBoundingBox().size;
        if (box.width > 0.f && box.height > 0.f) {
            const float s = box.width / box.height <= (A / B) / kFigureHeightShare ? kFigureHeightShare * B / box.height
                                                                                    : kFigureWidthShare * A / box.width;
            const Point2 p = outline->getPosition();
            figure_->setScale(s);
            figure_->setPosition(-p.x * s + (A - box.width * s) / 2.f, B - p.y * s - (B - box.height * s) / 2.f);
        }
    }
    addChild(figure_, kZFigure);
    return true;
}

bool BonesPageLayer::addStrip()
{
    strip_ = ScrollViewLayer::create(config_.get(), stripArea_, figure_);
    if (!strip_) return false;
    strip_->setPosition(stripArea_.origin);
    addChild(strip_, kZStrip);
    remainingIcons_ = static_cast<int>(strip_->getContainer()->getChildrenCount());
    for (VORLA_TouchObject* icon : strip_->getImages()) icon->setColor(kLightGrey);
    return true;
}

void BonesPageLayer::addTitle()
{
    const Size2 screen = getScreenSize();
    const std::string key = kTitlePrefix + std::to_string(GameManager::sharedInstance().getKey());
    title_ = VORLA_LabelTTF::create(VORLA_LocalizedString(key), kFontBillabong, screen.height / kTitleSizeDivisor, false,
                                    {screen.width, 0.f}, TextHAlignment::Center);
    if (!title_) return;
    title_->setColor(kSand);
    // The spot on the table's label in the background picture, scaled as the picture is.
    title_->setPosition(screen.width * kTitleAtInBackground.x / backgroundSize_.width,
                        screen.height - screen.height * kTitleAtInBackground.y / backgroundSize_.height);
    title_->setRotation(kTitleRotation);
    addChild(title_, kZTitle);
}

void BonesPageLayer::addProfessor()
{
    professor_ = Sprite::create(kProfessor);
    if (!professor_) return;
    professor_->setScale(uniformScaleFor(*professor_, kProfessorHeightShare * getScreenSize().height, false));
    professor_->setAnchorPoint({1.f, 0.f});
    professor_->setPosition(0.f, 0.f);
    addChild(professor_, kZProfessor);
}

void BonesPageLayer::addBackButton()
{
    backButton_ = VORLA_Button::create(kBackButton);
    if (!backButton_) return;
    const float H = getScreenSize().height;
    backButton_->setScale(uniformScaleFor(*backButton_, kBackHeightShare * H, false));
    backButton_->setAnchorPoint({0.5f, 0.5f});
    const Size2 shown = backButton_->getBoundingBox().size;
    backButton_->setPosition(H / 100.f + shown.width / 2.f, H - H / 100.f - shown.height / 2.f);
    backButton_->setSelectorRelease(this, DUNEDIG_SELECTOR(BonesPageLayer::buttonIndietroClick));
    addChild(backButton_, kZBackButton);
}

void BonesPageLayer::addSponge()
{
    const Size2 screen = getScreenSize();
    spongeIcon_ = Sprite::create(kSpongeIcon);
    if (spongeIcon_) {
        spongeIconScale_ = uniformScaleFor(*spongeIcon_, kSpongeIconHeightShare * screen.height, false);
        const Size2 own = spongeIcon_->getContentSize();
        spongeIcon_->setPosition(own.width * spongeIconScale_ / 2.f + screen.height / 100.f,
                                 own.height * spongeIconScale_ / 2.f + screen.height / 100.f);
        spongeIcon_->setScale(0.f);
        addChild(spongeIcon_, kZSponge);
    }
    sponge_ = VORLA_TouchObject::create(kSponge);
    if (sponge_) {
        sponge_->setScale(uniformScaleFor(*sponge_, kSpongeHeightShare * screen.height, false));
        sponge_->setPosition(2.f * screen.width, 0.f);
        sponge_->setOpacity(0);
        // The page moves it under the finger; it must never take a touch for itself.
        sponge_->setDisableDispatcher(true);
        addChild(sponge_, kZSponge);
    }
    spongeMode_ = false;
}

bool BonesPageLayer::addDirtLayer()
{
    dirtLayer_ = VORLA_MaskedPaintNode::create(true);
    if (!dirtLayer_) return false;
    dirtLayer_->setImageToPaint(kDirtPicture);
    dirtLayer_->setImageScale(figure_->getScaleX());
    // The outline picture out of view: only the layer itself is meant to show.
    dirtLayer_->setImagePosition({9000.f, 9000.f});
    dirtLayer_->setPaintModality(kPaintModalityEverywhere);
    dirtLayer_->setBrushPredefinedType(VORLA_Brush_Type_1);
    dirtLayer_->setDisableDispatcher(true);
    addChild(dirtLayer_, kZDirt);
    return true;
}

// --- leaving -----------------------------------------------------------------------------------------

void BonesPageLayer::buttonIndietroClick(Ref*)
{
    if (isLeaving()) return;
    runScene(SCENE_MAP, true, TRANSITION_CURTAINS);
}

void BonesPageLayer::pauseBtnBackClick(Ref* sender) { buttonIndietroClick(sender); }

void BonesPageLayer::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK && !isLeaving()) showPausePanel();
}

// --- the notebook ----------------------------------------------------------------------------------

void BonesPageLayer::openTaccuino()
{
    if (notebook_ || isLeaving()) return;
    InfoDinoPanel* notebook = InfoDinoPanel::create();
    if (!notebook) return;
    const Size2 screen = getScreenSize();
    notebook->setPositionPanelIn({screen.width - kNotebookInShare * notebook->getPanelSize().width,
                                  kNotebookInShare * screen.height});
    notebook->setPositionPanelOut({screen.width, kNotebookInShare * screen.height});
    notebook->setClosePanelSelector(this, DUNEDIG_SELECTOR(BonesPageLayer::closeInfoCallback));
    notebook_ = notebook;
    addChild(notebook, kZNotebook);
}

void BonesPageLayer::closeInfoCallback(Ref*)
{
    notebook_ = nullptr;
    if (!infoButton_ || isLeaving() || !isRunning()) return;
    const Rect2 resting = infoRestingRect();
    infoButton_->runAction(EaseExponentialOut::create(
        MoveTo::create(kInfoInSeconds, {resting.getMidX(), infoButton_->getPositionY()})));
}

void BonesPageLayer::infoButtonPressed(Ref*)
{
    if (!infoButton_) return;
    const Size2 screen = getScreenSize();
    const Size2 shown = infoButton_->getBoundingBox().size;
    infoButton_->stopAllActions();
    infoButton_->runAction(Sequence::create(
        EaseElasticIn::create(MoveTo::create(kInfoOutSeconds, {screen.width + shown.width, shown.height / 2.f + screen.height / 100.f}),
                              kInfoOutElasticPeriod),
        CallFunc::create([this] { openTaccuino(); })));
}

// --- touches -------------------------------------------------------------------------------------------

bool BonesPageLayer::onTouchBegan(Touch* touch, Event*)
{
    // One finger at a time: a second one neither takes pieces nor washes.
    if (!touch || touchId_ != -1) return false;
    if (spongeMode_) {
        if (!spongeBegan(touch)) return false;
    } else {
        if (clean_ || currentDress_) return false;
        touchLocation_ = touch->getLocation();
        touchBeganInStrip_ = stripArea_.containsPoint(touchLocation_);
        dragActive_ = true;
    }
    touchId_ = touch->getId();
    return true;
}

void BonesPageLayer::onTouchMoved(Touch* touch, Event*)
{
    if (!touch || touch->getId() != touchId_) return;
    if (spongeMode_) {
        spongeMoved(touch);
        return;
    }
    if (!dragActive_) return;
    touchLocation_ = touch->getLocation();
    if (!currentDress_) {
        takePiece(touch);
        return;
    }
    movePiece();
}

void BonesPageLayer::endTouch(Touch* touch, bool cancelled)
{
    if (!touch || touch->getId() != touchId_) return;
    touchId_ = -1;
    if (spongeMode_) {
        spongeEnded(touch, cancelled);
        return;
    }
    // A finger still washing when the find came clean leaves the faded sponge where it is.
    if (sponge_ && sponge_->getCurrTouchId() == touch->getId()) sponge_->setCurrTouchId(-1);
    dragActive_ = false;
    dropPiece();
}

void BonesPageLayer::onTouchEnded(Touch* touch, Event*) { endTouch(touch, false); }

void BonesPageLayer::onTouchCancelled(Touch* touch, Event*) { endTouch(touch, true); }

// --- trace ------------------------------------------------------------------------------------------------

Rect2 BonesPageLayer::outlineRect() const
{
    DressObject* outline = figure_ ? figure_->getOutline() : nullptr;
    return outline ? windowRect(*outline) : Rect2();
}

Rect2 BonesPageLayer::spongeIconRect() const
{
    if (!spongeIcon_) return {};
    const Size2 own = spongeIcon_->getContentSize();
    const Size2 shown{own.width * spongeIconScale_, own.height * spongeIconScale_};
    const Point2 centre = spongeIcon_->getPosition();
    return Rect2(centre.x - shown.width / 2.f, centre.y - shown.height / 2.f, shown.width, shown.height);
}

Rect2 BonesPageLayer::infoRestingRect() const
{
    if (!infoButton_) return {};
    const Size2 screen = getScreenSize();
    const Size2 shown = infoButton_->getBoundingBox().size;
    const float x = screen.width - shown.width / 2.f - screen.height / 100.f;
    const float y = shown.height / 2.f + screen.height / 100.f;
    return Rect2(x - shown.width / 2.f, y - shown.height / 2.f, shown.width, shown.height);
}

nlohmann::json BonesPageLayer::layoutForTrace() const
{
    nlohmann::json icons = nlohmann::json::array();
    nlohmann::json targets = nlohmann::json::array();
    if (strip_) {
        for (VORLA_TouchObject* icon : strip_->getImages()) {
            icons.push_back({{"piece", icon->getIdObject()}, {"rect", traceRect(*icon)}, {"locked", icon->getLocked()}});
        }
    }
    if (figure_ && config_) {
        if (const configCategory* pieces = config_->getCategory(kPieceCategory)) {
            for (const auto& [id, object] : pieces->objects) {
                RefPtr<DressObject> held(figure_->getObject(id, kPieceCategory));
                if (!held) continue;
                held->setAnchorPoint(kHeldAnchor);
                const Point2 target = figure_->finalTouchPoint(held.get());
                targets.push_back({{"piece", id}, {"x", target.x}, {"y", target.y}});
            }
        }
    }
    // The notebook's close button once the notebook has slid in and stands still.
    nlohmann::json notebook = nullptr;
    if (notebook_ && !notebook_->isMoving() && !notebook_->isClosing() && notebook_->getCloseButton()) {
        notebook = {{"close", traceRect(*notebook_->getCloseButton())}};
    }
    return {{"site", GameManager::sharedInstance().getKey()},
            {"washing", spongeMode_},
            {"clean", clean_},
            {"notebook", std::move(notebook)},
            {"icons", std::move(icons)},
            {"targets", std::move(targets)},
            {"outline", traceRect(outlineRect())},
            {"sponge", traceRect(spongeIconRect())},
            {"info", traceRect(infoRestingRect())},
            {"back", backButton_ ? traceRect(*backButton_) : nlohmann::json(nullptr)},
            {"strip", traceRect(stripArea_)}};
}

void BonesPageLayer::describeForTrace(nlohmann::json& fields) const { fields["layout"] = layoutForTrace(); }

void BonesPageLayer::update(float)
{
    if (strip_ && strip_->takeCameToRest() && Trace::getInstance().isOpen()) Trace::getInstance().write("layout", layoutForTrace());
}

}  // namespace dunedig
