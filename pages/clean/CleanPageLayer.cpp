/*
 * Builds the cleaning table, stages the win and describes the layout for the trace. Building fills
 * the members that the rest relies on: the background's scale sizes the panel, hand tools and
 * pieces, and the tools' tags are needed to count the stains. Pieces and masks are parallel lists,
 * while a tag ties together a tool's icon, hand tool and stains. piecesRemaining_ and each tool's
 * stainsRemaining hold the work left. At the win the arrows retire and the prize button grows,
 * leading on to the same page as the forward arrow.
 */
#include "pages/clean/CleanPageLayer.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/services/Analytics.h"
#include "framework/services/TraceLayout.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "framework/touch/VORLA_TouchObjectShadow.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"
#include "game/GameManager.h"
#include "game/site/PageArrows.h"
#include "pages/clean/CleanEffects.h"
#include "pages/clean/CleanPiece.h"
#include "pages/clean/CleanPositions.h"

namespace dunedig {

namespace {

// The background, panel, pieces and masks share this level, so the order in which they are added
// decides which lies on top.
constexpr int kZTable = 0;
constexpr int kZArrows = 2;
constexpr int kZHandTools = 2;
constexpr int kZRays = 2;
constexpr int kZPrize = 90;

constexpr float kPrizeHeightFactor = 0.8f;
constexpr float kRaysWidthFactor = 1.5f;
constexpr float kRaysFadeSeconds = 0.5f;
constexpr float kRaysTurnSeconds = 5.f;
constexpr float kRaysTurnDegrees = 120.f;
constexpr float kArrowFadeSeconds = 0.3f;
constexpr float kPrizeGrowSeconds = 1.f;
constexpr float kPrizeElasticPeriod = 0.4f;

void play(const std::string& file) { VORLA_AudioEngine::sharedInstance()->playEffect(file); }

std::string siteLabel() { return std::to_string(GameManager::sharedInstance().getKey()); }

}  // namespace

CleanPageLayer* CleanPageLayer::create() { return engine::createAutoreleased<CleanPageLayer>(); }

bool CleanPageLayer::init()
{
    if (!VORLA_PageLayer::init()) return false;
    enableSingleTouch(kDispatchSceneGraph);
    // Loads the stars' file and picture now rather than when the first piece comes clean;
    // the system itself goes with the frame's pool.
    engine::ParticleSystem::create(kSparkleFile);

    // The background comes first because the steps below read its scale and content size. A
    // missing background or tool picture makes the page fail, while missing arrows or a missing
    // prize button are tolerated.
    if (!addBackground()) return false;
    // Priority 0 lets the arrows be dispatched in drawing order, the same way as the page's own
    // touches.
    const PageArrows arrows = addPageArrows(*this, getScreenSize(), kZArrows, 0,
                                            Selector::of(this, &CleanPageLayer::buttonIndietroClick),
                                            Selector::of(this, &CleanPageLayer::buttonAvantiClick),
                                            GameManager::sharedInstance().getOggettoFounded());
    backButton_ = arrows.back;
    forwardButton_ = arrows.forward;
    addPrizeButton();
    if (!addToolsPanel()) return false;
    loadPositions();
    // Must follow addToolsPanel, which sets the specs whose tags are used to count stains, and
    // loadPositions, which supplies places and scale.
    addPieces();

    Tool& brush = tools_[0];
    // The page starts with the first tool in hand. Its icon is made transparent instead of
    // invisible, because hiding the node would hide the lit overlay, which is its child.
    brush.icon->setOpacity(0);
    brush.overlay->setVisible(true);
    currentTool_ = &brush;
    Analytics::logScreen("Clean Page");
    return true;
}

void CleanPageLayer::onEnter()
{
    VORLA_PageLayer::onEnter();
    // Squashed only now that it has entered at its full size: that is the size its press
    // looks return to once it has grown. At no size it is neither drawn nor hit.
    if (prizeButton_) prizeButton_->setScale(0.f);
    Analytics::logEvent("Clean", "Start", siteLabel());
}

// --- building ------------------------------------------------------------------------------

bool CleanPageLayer::addBackground()
{
    background_ = engine::Sprite::create(kBackgroundPicture);
    if (!background_) return false;
    const engine::Size2 screen = getScreenSize();
    const engine::Size2 box = background_->getBoundingBox().size;
    if (box.width <= 0.f || box.height <= 0.f) return false;
    // The picture is stretched to fill the screen, each side on its own: 1000 by 500 on a screen
    // of 1500 by 1000 gives scales 1.5 and 2. The vertical one, here 2, then serves as the uniform
    // scale of the panel, tools and pieces, which keeps them undistorted.
    background_->setScale(screen.width / box.width, screen.height / box.height);
    background_->setPosition(screen.width / 2.f, screen.height / 2.f);
    addChild(background_, kZTable);
    return true;
}

void CleanPageLayer::addPrizeButton()
{
    prizeButton_ = VORLA_Button::create(kPrizePicture);
    if (!prizeButton_ || prizeButton_->getContentSize().height <= 0.f) {
        // A null pointer marks the missing button, and the uses in onEnter, showWinPanel and
        // describeForTrace test for it.
        prizeButton_ = nullptr;
        return;
    }
    // The size the button grows to at the win. With a screen 1000 high and a picture 500 high it
    // is 1.6, which shows the button 800 high.
    winScale_ = H() / prizeButton_->getContentSize().height * kPrizeHeightFactor;
    prizeButton_->setScale(winScale_);
    prizeButton_->setAnchorPoint({0.5f, 0.5f});
    prizeButton_->setPosition(getscreenMiddle());
    prizeButton_->setSelectorRelease(this, DUNEDIG_SELECTOR(CleanPageLayer::buttonAvantiClick));
    addChild(prizeButton_, kZPrize);
}

bool CleanPageLayer::addToolsPanel()
{
    panel_ = engine::Sprite::create(kToolsPanelPicture);
    if (!panel_) return false;
    const engine::Size2 screen = getScreenSize();
    const float tableScale = background_->getScaleY();
    panel_->setScale(tableScale);
    panel_->setAnchorPoint({0.5f, 1.f});
    panel_->setPosition(screen.width / 2.f, screen.height);
    addChild(panel_, kZTable);

    const engine::Size2 panelSize = panel_->getContentSize();
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        // tools_ and kCleanTools are matched by index, so both must keep the same order and
        // length.
        const CleanToolSpec& spec = kCleanTools[i];
        Tool& tool = tools_[i];
        tool.spec = &spec;
        tool.icon = VORLA_TouchObject::create(spec.iconOff);
        tool.overlay = engine::Sprite::create(spec.iconOn);
        tool.hand = VORLA_TouchObject::create(spec.handTool);
        if (!tool.icon || !tool.overlay || !tool.hand) return false;

        tool.icon->setNotPassThrough(false);
        // The place is a fraction of the panel's unscaled size, because a child is positioned in
        // its parent's own units. The panel's scale then applies to the icon as well.
        tool.icon->setPosition(spec.iconStart.x * panelSize.width, spec.iconStart.y * panelSize.height);
        tool.icon->setSelectorPressed(this, DUNEDIG_SELECTOR(CleanPageLayer::strumentoSelected));
        tool.icon->setTag(spec.tag);
        panel_->addChild(tool.icon);
        tool.overlay->setAnchorPoint({0.f, 0.f});
        tool.overlay->setPosition(0.f, 0.f);
        tool.overlay->setVisible(false);
        tool.icon->addChild(tool.overlay);
    }
    for (Tool& tool : tools_) {
        // Dragged by the page, not by its own touches: it lets every touch through.
        tool.hand->setNotPassThrough(false);
        // Hand tools are children of the page, not of the panel, so they do not inherit its scale
        // and need it set here.
        tool.hand->setScale(tableScale);
        tool.hand->setAnchorPoint(tool.spec->handAnchor);
        tool.hand->setRotation(tool.spec->handRotation);
        // Parked to the right of the screen and transparent until the tool is taken up.
        tool.hand->setPosition(2.f * screen.width, 0.f);
        tool.hand->setOpacity(0);
        tool.hand->setTag(tool.spec->tag);
        addChild(tool.hand, kZHandTools);
    }
    return true;
}

void CleanPageLayer::loadPositions()
{
    const CleanSiteLayout layout = readCleanLayout(GameManager::sharedInstance().getKey());
    piecePositions_.clear();
    for (const engine::Point2& corner : layout.corners) {
        // Converts each corner from the table picture's units to the screen, which is why the
        // background must exist by now.
        piecePositions_.push_back(tableToScreen(corner, background_->getContentSize(), getScreenSize()));
    }
    pieceScale_ = layout.scale;
}

void CleanPageLayer::addPieces()
{
    const std::string key = siteLabel();
    // The site's own scale works on top of the table's: 0.5 for the table and 0.8 for the site
    // give 0.4.
    const float scale = background_->getScaleY() * pieceScale_;
    for (std::size_t i = 0; i < piecePositions_.size(); ++i) {
        // Picture numbers start at 1 and follow the place, not the list: the third place of site 7
        // loads "7_3.png". If the second place was skipped, that piece still gets tag 1.
        std::optional<CleanPiece> made =
            makeCleanPiece(key + "_" + std::to_string(i + 1) + ".png", piecePositions_[i], scale);
        if (!made) continue;  // a find with fewer pictures than places: the place stays empty
        // The tag is the index in both lists, also when a place was skipped.
        made->piece->setTag(static_cast<int>(pieces_.size()));
        pieces_.push_back(made->piece);
        addChild(made->piece, kZTable);
        masks_.push_back(made->mask);
        // Added straight after its piece and at the same level, so the mask is drawn over it.
        addChild(made->mask, kZTable);
        ++piecesRemaining_;
        for (Tool& tool : tools_) {
            // Counts the pieces that carry a stain for this tool. If 3 of 5 masks have one, the
            // tool starts at 3.
            if (stainOf(*made->mask, tool.spec->tag)) ++tool.stainsRemaining;
        }
    }
}

// --- the win and leaving -----------------------------------------------------------------------

void CleanPageLayer::showWinPanel()
{
    const engine::Size2 screen = getScreenSize();
    // The rays are decoration: without their picture the rest of the win goes on. They are scaled
    // to one and a half times the screen width and run for 0.5 + 5 + 0.5 = 6 s, ending
    // transparent.
    if (engine::Sprite* rays = engine::Sprite::create(kRaysPicture)) {
        const float width = rays->getBoundingBox().size.width;
        rays->setPosition(getscreenMiddle());
        if (width > 0.f) rays->setScale(screen.width * kRaysWidthFactor / width);
        rays->setOpacity(0);
        addChild(rays, kZRays);
        rays->runAction(engine::Sequence::create(engine::FadeIn::create(kRaysFadeSeconds),
                                                 engine::RotateBy::create(kRaysTurnSeconds, kRaysTurnDegrees),
                                                 engine::FadeOut::create(kRaysFadeSeconds)));
    }
    play(kWowSound);
    play(kFanfareSound);
    for (VORLA_ButtonDoubleConfirm* arrow : {backButton_, forwardButton_}) {
        if (!arrow) continue;
        arrow->runAction(engine::FadeTo::create(kArrowFadeSeconds, 0));
        // Fading alone would leave the arrows open to taps, so they are taken out of touch
        // dispatching as well.
        arrow->removeFromDispatcher();
    }
    if (prizeButton_) {
        // The sound is called between the delay and the growth, so it starts together with the
        // growth. The button grows from the zero scale set in onEnter to winScale_.
        prizeButton_->runAction(engine::Sequence::create(
            engine::DelayTime::create(kPrizeDelaySeconds), engine::CallFunc::create([this] { buttonAvantiIn(); }),
            engine::EaseElasticOut::create(engine::ScaleTo::create(kPrizeGrowSeconds, winScale_),
                                           kPrizeElasticPeriod)));
    }
    Analytics::logEvent("Clean", "End", siteLabel());
}

void CleanPageLayer::buttonAvantiIn() { play(kPrizeSound); }

void CleanPageLayer::buttonIndietroClick(engine::Ref* sender) { runScene(SCENE_MAP, true, TRANSITION_CURTAINS); }

// Serves both the forward arrow and the prize button, so skipping the cleaning and finishing it
// lead to the same page.
void CleanPageLayer::buttonAvantiClick(engine::Ref* sender) { runScene(SCENE_BONES, true, TRANSITION_CURTAINS); }

void CleanPageLayer::pauseBtnBackClick(engine::Ref* sender) { runScene(SCENE_MAP, true, TRANSITION_CURTAINS); }

// --- read-outs -------------------------------------------------------------------------------

engine::Sprite* CleanPageLayer::getStain(std::size_t index, int tag) const
{
    return index < masks_.size() ? stainOf(*masks_[index], tag) : nullptr;
}

// 0 stands for no tool, and describeForTrace reads it that way, so a tool's tag must not be 0.
int CleanPageLayer::getCurrentToolTag() const { return currentTool_ ? currentTool_->spec->tag : 0; }

VORLA_TouchObject* CleanPageLayer::getIcon(int tag) const
{
    const Tool* tool = toolOfTag(tag);
    return tool ? tool->icon : nullptr;
}

engine::Sprite* CleanPageLayer::getIconOverlay(int tag) const
{
    const Tool* tool = toolOfTag(tag);
    return tool ? tool->overlay : nullptr;
}

VORLA_TouchObject* CleanPageLayer::getHandTool(int tag) const
{
    const Tool* tool = toolOfTag(tag);
    return tool ? tool->hand : nullptr;
}

engine::Sprite* CleanPageLayer::getCheckMark(int tag) const
{
    const Tool* tool = toolOfTag(tag);
    return tool ? tool->checkMark : nullptr;
}

int CleanPageLayer::getStainsRemaining(int tag) const
{
    const Tool* tool = toolOfTag(tag);
    return tool ? tool->stainsRemaining : 0;
}

// Reports where things belong rather than where they are at the moment, in world coordinates.
// Reads every tool's icon and the panel without a test, so it needs a page whose init succeeded.
void CleanPageLayer::describeForTrace(nlohmann::json& fields) const
{
    nlohmann::json pieces = nlohmann::json::array();
    for (const VORLA_TouchObjectShadow* piece : pieces_) pieces.push_back(traceRect(*piece));
    nlohmann::json tools = nlohmann::json::array();
    for (const Tool& tool : tools_) {
        const engine::Size2 size = tool.icon->getContentSize();
        const engine::Point2 place = iconPlace(tool);
        // Built around the icon's assigned place, not its current position. An icon of 100 by 80
        // with place (300, 200) gives a box with its origin at (250, 160), which the panel's
        // transform then takes to world space.
        const engine::Rect2 atPlace(place.x - size.width / 2.f, place.y - size.height / 2.f, size.width, size.height);
        tools.push_back(traceRect(panel_->getNodeToWorldTransform().apply(atPlace)));
    }
    nlohmann::json prize = nullptr;
    if (prizeButton_) {
        // Uses the full winning size even while the button is still at scale 0. Without a button
        // the field stays null.
        const engine::Size2 size = prizeButton_->getContentSize() * winScale_;
        const engine::Point2 middle = getscreenMiddle();
        prize = traceRect(getNodeToWorldTransform().apply(
            engine::Rect2(middle.x - size.width / 2.f, middle.y - size.height / 2.f, size.width, size.height)));
    }
    // Which pieces still carry the stain of the tool in use (none while no tool is).
    const int tool = getCurrentToolTag();
    nlohmann::json stained = nlohmann::json::array();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const engine::Sprite* stain = tool != 0 ? getStain(i, tool) : nullptr;
        // One entry per piece, in the order of the pieces list. A piece without a stain for this
        // tool and one whose stain has faded to 0 both give false.
        stained.push_back(stain && stain->getOpacity() > 0);
    }
    // True once the prize has come to rest: the scale test rules out the delay, when the button
    // has no size yet, and the action count rules out the growth.
    const bool prizeShown = prizeButton_ && piecesRemaining_ == 0 && prizeButton_->getScale() > 0.f &&
                            prizeButton_->getNumberOfRunningActions() == 0;
    fields["layout"] = {{"site", GameManager::sharedInstance().getKey()},
                        {"pieces", std::move(pieces)},
                        {"tools", std::move(tools)},
                        {"prize", std::move(prize)},
                        {"tool", tool},
                        {"stained", std::move(stained)},
                        {"prizeShown", prizeShown}};
}

}  // namespace dunedig
