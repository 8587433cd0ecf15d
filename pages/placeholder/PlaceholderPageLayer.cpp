#include "pages/placeholder/PlaceholderPageLayer.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "framework/layers/PlainButton.h"
#include "framework/services/TraceLayout.h"
#include "game/GameManager.h"
#include "game/MapProgress.h"

namespace dunedig {

namespace {

constexpr const char* kFont = "Trebuchet MS Bold.ttf";
const engine::Color3 kSand{236, 211, 160};
const engine::Color3 kTerracotta{176, 84, 52};
const engine::Color3 kInk{70, 40, 25};

bool isSitePage(SceneTypes type)
{
    switch (type) {
        case SCENE_PIRAMIDE:
        case SCENE_SFINGE:
        case SCENE_TERRENO:
        case SCENE_MONTAGNA:
        case SCENE_DIG:
        case SCENE_CLEAN:
        case SCENE_BONES: return true;
        default: return false;
    }
}

const char* findRecordText(FindRecord record)
{
    switch (record) {
        case FindRecord::Recorded: return "find recorded";
        case FindRecord::AlreadyRecorded: return "find was recorded already";
        case FindRecord::NoEntry: return "no progress entry for this site";
        case FindRecord::Unreadable: return "no progress file (open the map first)";
        case FindRecord::WriteFailed: return "the progress file could not be written";
    }
    return "";
}

// The map's next site: the one whose order is the pawn position, else the last site.
const MapPositionObj* nextSite(const MapProgress& progress)
{
    for (const MapPositionObj& site : progress.sites) {
        if (site.getOrder() == progress.pawnPosition) return &site;
    }
    return progress.sites.empty() ? nullptr : &progress.sites.back();
}

}  // namespace

PlaceholderPageLayer* PlaceholderPageLayer::create(SceneTypes type)
{
    return engine::createAutoreleased<PlaceholderPageLayer>(type);
}

bool PlaceholderPageLayer::init(SceneTypes type)
{
    if (!SceneCatalogue::namesPage(type) || !VORLA_PageLayer::init()) return false;
    type_ = type;
    const engine::Size2 screen = getScreenSize();
    const float H = screen.height;

    if (auto* background = engine::LayerColor::create(kSand, 255)) addChild(background, 0);
    if (auto* title = engine::Label::create(getPageClassName(), kFont, H * 0.08f)) {
        title->setTextColor(kInk);
        title->setPosition(screen.width / 2.f, H * 0.64f);
        addChild(title, 1);
    }
    if (auto* note = engine::Label::create("stand-in page", kFont, H * 0.04f)) {
        note->setTextColor(kInk);
        note->setPosition(screen.width / 2.f, H * 0.54f);
        addChild(note, 1);
    }
    if (auto* status = engine::Label::create(" ", kFont, H * 0.04f)) {
        status->setTextColor(kTerracotta);
        status->setPosition(screen.width / 2.f, H * 0.44f);
        addChild(status, 1);
        status_ = status;
    }
    if (type_ == SCENE_MAP) {
        // The map's start sequence runs on the real page's initialisation too: it makes
        // the progress file the other pages complete finds in.
        MapProgress progress = prepareMapProgress();
        showStatus("pawn at " + std::to_string(progress.pawnPosition) + " of " +
                   std::to_string(progress.sites.size()) + " sites");
    } else if (isSitePage(type_)) {
        showStatus("site " + std::to_string(GameManager::sharedInstance().getKey()));
    }
    addButtons();
    return true;
}

void PlaceholderPageLayer::addButtons()
{
    const engine::Size2 screen = getScreenSize();
    const float H = screen.height;
    const float margin = H / 100.f;
    const engine::Size2 box{H * 0.16f, H * 0.16f};
    auto sized = [H](PlainButton* button) {
        const float scale = button->hasPicture() ? H * 0.16f / button->getContentSize().height : 1.f;
        button->setScale(scale);
        return button->getContentSize() * scale;
    };
    if (backTarget(type_) >= 0) {
        backButton_ = PlainButton::create("btn_back.png", "", box, kTerracotta, [this] { onBtnBackClick(this); });
        const engine::Size2 shown = sized(backButton_);
        backButton_->setPosition(margin + shown.width / 2.f, H - margin - shown.height / 2.f);
        addChild(backButton_, 2);
    }
    if (forwardTarget(type_) >= 0) {
        forwardButton_ = PlainButton::create("btn_forward.png", "", box, kTerracotta, [this] { onBtnForwardClick(this); });
        const engine::Size2 shown = sized(forwardButton_);
        forwardButton_->setPosition(screen.width - margin - shown.width / 2.f, margin + shown.height / 2.f);
        addChild(forwardButton_, 2);
    }
    if (isSitePage(type_)) {
        completeButton_ = PlainButton::create("", "complete", {H * 0.34f, H * 0.12f}, kTerracotta,
                                              [this] { onBtnCompleteClick(this); });
        completeButton_->setPosition(screen.width / 2.f, H * 0.22f);
        addChild(completeButton_, 2);
    }
}

std::string PlaceholderPageLayer::getPageClassName() const { return SceneCatalogue::pageClassName(type_); }

void PlaceholderPageLayer::describeForTrace(nlohmann::json& fields) const
{
    fields["placeholder"] = true;
    // Where a player or a bot taps to go through a stand-in.
    nlohmann::json layout = nlohmann::json::object();
    if (backButton_) layout["back"] = traceRect(*backButton_);
    if (forwardButton_) layout["forward"] = traceRect(*forwardButton_);
    if (completeButton_) layout["complete"] = traceRect(*completeButton_);
    fields["layout"] = std::move(layout);
}

int PlaceholderPageLayer::backTarget(SceneTypes type)
{
    if (type == SCENE_GAME_SELECTOR) return -1;
    if (type == SCENE_MAP) return SCENE_GAME_SELECTOR;
    return SceneCatalogue::namesPage(type) ? SCENE_MAP : -1;
}

int PlaceholderPageLayer::forwardTarget(SceneTypes type)
{
    switch (type) {
        case SCENE_GAME_SELECTOR: return SCENE_MAP;
        case SCENE_MAP: return entrancePageForKey(1);  // the key of the next site decides
        case SCENE_PIRAMIDE:
        case SCENE_SFINGE:
        case SCENE_TERRENO:
        case SCENE_MONTAGNA: return SCENE_DIG;
        case SCENE_DIG: return SCENE_CLEAN;
        case SCENE_CLEAN: return SCENE_BONES;
        default: return -1;
    }
}

SceneTypes PlaceholderPageLayer::entrancePageForKey(int key)
{
    static constexpr SceneTypes kByRemainder[] = {SCENE_PIRAMIDE, SCENE_SFINGE, SCENE_TERRENO, SCENE_MONTAGNA};
    const int remainder = ((key - 1) % 4 + 4) % 4;
    return kByRemainder[remainder];
}

void PlaceholderPageLayer::onBtnBackClick(engine::Ref* sender)
{
    const int target = backTarget(type_);
    if (target < 0) {
        engine::Director::getInstance()->end();  // the main menu's back key quits (after asking, on the real page)
        return;
    }
    runScene(target, true, TRANSITION_CURTAINS);
}

void PlaceholderPageLayer::onBtnForwardClick(engine::Ref* sender)
{
    int target = forwardTarget(type_);
    if (target < 0) return;
    if (type_ == SCENE_MAP) {
        MapProgress progress = prepareMapProgress();
        const MapPositionObj* site = nextSite(progress);
        if (!site) {
            showStatus("no sites");
            return;
        }
        GameManager::sharedInstance().openSite(site->getKey(), progress.sites, progress.pawnPosition);
        target = entrancePageForKey(site->getKey());
    }
    runScene(target, true, TRANSITION_CURTAINS);
}

void PlaceholderPageLayer::onBtnCompleteClick(engine::Ref* sender)
{
    showStatus(findRecordText(GameManager::sharedInstance().completeFind()));
}

void PlaceholderPageLayer::showStatus(const std::string& text)
{
    if (status_) status_->setString(text);
}

}  // namespace dunedig
