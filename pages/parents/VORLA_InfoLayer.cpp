#include "pages/parents/VORLA_InfoLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "framework/services/Analytics.h"
#include "framework/services/Promotion.h"
#include "framework/settings/SettingKeys.h"
#include "framework/text/FontRecord.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "engine/scene/NinePatchSprite.h"
#include "framework/widgets/VORLA_Button.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "game/ProgressFile.h"
#include "pages/parents/VORLA_CheckBox.h"

namespace dunedig {

using namespace engine;

namespace {
constexpr const char* kBackground = "back_info.png";
constexpr const char* kBars = "barre_info.png";
constexpr const char* kCloseImage = "info_close_btn.png";
constexpr const char* kCellImage = "cella_info.png";
constexpr const char* kResetImage = "infobuttonbig.png";
constexpr const char* kResetOverlay = "infobuttonbig_down.png";
constexpr const char* kSwitchOff = "switch_off.png";
constexpr const char* kSwitchOn = "switch_on.png";
constexpr const char* kGearImage = "icon_gear.png";
constexpr float kMusicVolume = 0.2f;
const Color3 kTextColor{74, 44, 24};
const Color3 kResetTextColor{255, 255, 255};

UserDefault& settings() { return UserDefault::getInstance(); }

/// Share of the reset button its text may cover, across and up.
constexpr float kResetTextFill = 0.85f;

/// A text of the cell, wrapped at `width`; a word too long for it shrinks the text.
VORLA_LabelTTF* cellText(const char* key, const _csFont& font, float size, bool shadow, float width)
{
    const Size2 box{std::max(1.f, width), 0.f};
    VORLA_LabelTTF* label =
        VORLA_LabelTTF::create(VORLA_LocalizedString(key), font, size, shadow, box, TextHAlignment::Left);
    if (!label) return nullptr;
    label->shrinkToFit(box, size * VORLA_LabelTTF::kSmallestTextShare);
    label->setTextColor(kTextColor);
    label->setAnchorPoint({0.f, 0.f});
    return label;
}

float scaledHeight(const Node* node) { return node->getBoundingBox().size.height; }
}  // namespace

VORLA_InfoLayer* VORLA_InfoLayer::create()
{
    auto* layer = new VORLA_InfoLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

VORLA_InfoLayer::~VORLA_InfoLayer() { NotificationCenter::getInstance().removeAllObservers(this); }

bool VORLA_InfoLayer::init()
{
    if (!VORLA_PanelLayer::init()) return false;
    // The promotion layer's cells would refresh on its answers; this page has none of them.
    NotificationCenter::getInstance().addObserver(this, Promotion::kResponseNotification, [](void*) {});

    const Size2 screen = getScreenSize();
    const Point2 middle = getscreenMiddle();
    Node* panel = Node::create();
    panel->setContentSize(screen);
    panel->setAnchorPoint({0.5f, 0.5f});

    Sprite* background = Sprite::create(kBackground);
    if (!background) return false;
    const Size2 own = background->getContentSize();
    if (own.width <= 0.f || own.height <= 0.f) return false;
    background->setScale(screen.width > screen.height ? 0.9f * screen.height / own.height
                                                      : 0.9f * screen.width / own.width);
    background->setPosition(middle);
    panel->addChild(background, 0);
    const Size2 scaled = background->getBoundingBox().size;
    const float bw = scaled.width;
    const float bh = scaled.height;
    smallTextSize_ = bh * 38.f / 1000.f;
    largeTextSize_ = bh * 45.f / 1000.f;

    const Size2 viewSize{0.86f * bw, 0.65f * bh};
    ScrollView* scroll = ScrollView::create(viewSize);
    scroll->setDirection(ScrollView::Direction::Vertical);
    scroll->setPosition(middle.x - 0.43f * bw, middle.y - 0.42f * bh);
    // The panel takes every touch before the view's own listener could; it hands them on.
    scroll->setTouchEnabled(false);
    panel->addChild(scroll, 1);
    scrollView_ = scroll;
    cellMargin_ = 2.f * viewSize.width / 100.f;
    cellSpacing_ = largeTextSize_ * 48.f / 100.f;

    if (Sprite* bars = Sprite::create(kBars)) {
        bars->setScale(background->getScale());
        bars->setPosition(middle);
        panel->addChild(bars, 2);
    }

    Node* cell = createPanelSettings();
    if (!cell) return false;
    scroll->addChild(cell);
    settingsCell_ = cell;
    // The page opens with the whole cell in view: a column taller than the view (as every
    // language's is at the cell's own sizes) is scaled down to fit, never below a readable
    // floor; only beyond that does it scroll, from its top.
    const float naturalHeight = cellSpacing_ + cell->getContentSize().height + cellSpacing_;
    const float fit = naturalHeight > viewSize.height ? std::max(kMinimumCellScale, viewSize.height / naturalHeight) : 1.f;
    cell->setScale(fit);
    cell->setPosition((1.f - fit) * viewSize.width / 2.f, cellSpacing_ * fit);
    const float contentHeight = naturalHeight * fit;
    scroll->setContentSize(Size2{viewSize.width, contentHeight});
    scroll->setContentOffset(Point2{0.f, viewSize.height - contentHeight});

    VORLA_Button* close = VORLA_Button::create(kCloseImage);
    if (!close) return false;
    close->setAnchorPoint({0.5f, 0.5f});
    const float closeHeight = close->getContentSize().height;
    if (closeHeight > 0.f) close->setScale(bh / closeHeight * 0.12f);
    close->setPosition(background->getPositionX() + 0.83f * bw / 2.f, background->getPositionY() + 0.72f * bh / 2.f);
    close->setSelectorRelease(this, DUNEDIG_SELECTOR(VORLA_PanelLayer::onBtnCloseClick));
    panel->addChild(close, 4);
    closeButton_ = close;

    addChild(panel, 1);
    setPanel(panel);
    Analytics::logScreen("InfoLayer");
    return true;
}

Node* VORLA_InfoLayer::createPanelSettings()
{
    if (!scrollView_) return nullptr;
    const float w = scrollView_->getViewSize().width;
    const float m = cellMargin_;
    const float s = cellSpacing_;

    engine::NinePatchSprite* cell = engine::NinePatchSprite::create(kCellImage);
    if (!cell) return nullptr;
    // Its texts and buttons fade and tint with it.
    cell->setCascadeOpacityEnabled(true);
    cell->setCascadeColorEnabled(true);
    cell->setAnchorPoint({0.f, 0.f});
    float y = s;

    resetButton_ = nullptr;
    if (settings().getBoolForKey(kResetEnabledKey, true)) {
        VORLA_Button* reset = VORLA_Button::create(kResetImage, kResetOverlay, nullptr);
        if (!reset) return nullptr;
        const Size2 own = reset->getContentSize();
        if (own.width <= 0.f) return nullptr;
        reset->setLabelColor(kResetTextColor);
        reset->setText(VORLA_LocalizedString("btn_reset"), kFontLuckiestGuy, 0.48f * own.height);
        if (VORLA_LabelTTF* text = reset->getLabel()) {
            text->shrinkToFit(Size2{own.width * kResetTextFill, own.height * kResetTextFill},
                              0.48f * own.height * VORLA_LabelTTF::kSmallestTextShare);
            text->setPositionY(own.height / 2.f + text->getOffset());
        }
        reset->setAnchorPoint({0.5f, 0.f});
        reset->setScale(w / own.width * 0.6f);
        reset->setPosition(0.5f * w, y);
        reset->setSelectorRelease(this, DUNEDIG_SELECTOR(VORLA_InfoLayer::buttonResetClick));
        cell->addChild(reset, 1);
        resetButton_ = reset;
        y += scaledHeight(reset) + s;

        VORLA_LabelTTF* explanation = cellText("reset_map", kFontTrebuchet, smallTextSize_, false, w - 2.f * m);
        if (!explanation) return nullptr;
        explanation->setPosition(m, y);
        cell->addChild(explanation, 1);
        y += scaledHeight(explanation) + s;
    }

    auto makeSwitch = [&](const char* key, SelectorCallback changed) -> VORLA_CheckBox* {
        VORLA_CheckBox* box = VORLA_CheckBox::create(kSwitchOff, kSwitchOn, !settings().getBoolForKey(key, false));
        if (!box || box->getContentSize().width <= 0.f) return nullptr;
        box->setScale(0.15f * w / box->getContentSize().width);
        box->setAnchorPoint({1.f, 0.f});
        box->setSelectorPressed(this, changed);
        cell->addChild(box, 1);
        return box;
    };
    soundSwitch_ = makeSwitch(settingkeys::kSfxDisabled, DUNEDIG_SELECTOR(VORLA_InfoLayer::switchEffettiSonoriChanged));
    musicSwitch_ = makeSwitch(settingkeys::kMusicDisabled, DUNEDIG_SELECTOR(VORLA_InfoLayer::switchMusicaChanged));
    if (!soundSwitch_ || !musicSwitch_) return nullptr;

    // A switch is taller than a line of text: each row takes the taller of the two and
    // centres both in it, so the two switches never overlap (nor steal each other's taps).
    // The text wraps before the switch, never under it.
    auto addSwitchRow = [&](const char* key, VORLA_CheckBox* box) -> bool {
        VORLA_LabelTTF* text =
            cellText(key, kFontTrebuchet, smallTextSize_, false, w - 3.f * m - box->getBoundingBox().size.width);
        if (!text) return false;
        const float textHeight = scaledHeight(text);
        const float switchHeight = scaledHeight(box);
        const float row = std::max(textHeight, switchHeight);
        text->setPosition(m, y + (row - textHeight) / 2.f);
        cell->addChild(text, 1);
        box->setPosition(w - m, y + (row - switchHeight) / 2.f);
        y += row + s;
        return true;
    };
    if (!addSwitchRow("config_suoni", soundSwitch_) || !addSwitchRow("config_musica", musicSwitch_)) return nullptr;

    Sprite* gear = Sprite::create(kGearImage);
    if (!gear || gear->getContentSize().width <= 0.f) return nullptr;
    gear->setScale(0.1f * w / gear->getContentSize().width);
    gear->setAnchorPoint({0.f, 0.f});
    gear->setPosition(m, y);
    cell->addChild(gear, 1);
    const float gearWidth = gear->getBoundingBox().size.width;
    VORLA_LabelTTF* title = cellText("titolo_setting", kFontLuckiestGuy, largeTextSize_, true, w - gearWidth - 3.f * m);
    if (!title) return nullptr;
    // The title's row is the gear's: a longer title shrinks to it.
    title->shrinkToFit(Size2{title->getDimensions().width, scaledHeight(gear)}, largeTextSize_ * VORLA_LabelTTF::kSmallestTextShare);
    title->setPosition(m + gearWidth + m, y);
    cell->addChild(title, 1);
    y += scaledHeight(gear) + s;

    cell->setContentSize(Size2{w, y});
    return cell;
}

// --- handlers ---------------------------------------------------------------------------

void VORLA_InfoLayer::switchEffettiSonoriChanged(Ref*)
{
    if (!soundSwitch_) return;
    // The switch has not flipped yet: "on" before the touch means effects off now.
    settings().setBoolForKey(settingkeys::kSfxDisabled, soundSwitch_->getChecked());
    settings().flush();
}

void VORLA_InfoLayer::switchMusicaChanged(Ref*)
{
    if (!musicSwitch_) return;
    const bool wasOn = musicSwitch_->getChecked();
    auto* audio = VORLA_AudioEngine::sharedInstance();
    if (!wasOn) {
        audio->playBackgroundMusic(kMusicFile, true);
        audio->setBackgroundMusicVolume(kMusicVolume);
    } else {
        audio->stopBackgroundMusic();
    }
    settings().setBoolForKey(settingkeys::kMusicDisabled, wasOn);
    settings().flush();
}

void VORLA_InfoLayer::buttonResetClick(Ref*)
{
    if (getResetBox()) return;
    VORLA_MessageBox* box =
        VORLA_MessageBox::create(VORLA_LocalizedString("are_you_sure", "Are you sure?"), "popupmessage.png", 40.f,
                                 50.f, 50.f, "btnok.png", "btncancel.png");
    if (!box) return;
    box->setYesButtonPressedSelector(this, DUNEDIG_SELECTOR(VORLA_InfoLayer::messageBox_ResetMap_result));
    addChild(box, kMessageBoxZOrder);
}

void VORLA_InfoLayer::messageBox_ResetMap_result(Ref*)
{
    if (ProgressFile::exists()) ProgressFile::remove();
    resetSelector_(this);
}

void VORLA_InfoLayer::setSelectorButtonResetMapClicked(Ref* target, SelectorCallback callback)
{
    resetSelector_ = Selector(target, callback);
}

VORLA_MessageBox* VORLA_InfoLayer::getResetBox() const
{
    auto* box = dynamic_cast<VORLA_MessageBox*>(getChildByTag(VORLA_MessageBox::kTag));
    return box && !box->isClosing() ? box : nullptr;
}

// --- scrolling ----------------------------------------------------------------------------

bool VORLA_InfoLayer::onTouchBegan(Touch* touch, Event* event)
{
    if (scrollView_ && !isClosing()) scrollView_->onTouchBegan(touch, event);
    return true;  // modal: nothing beneath the page hears it
}

void VORLA_InfoLayer::onTouchMoved(Touch* touch, Event* event)
{
    if (scrollView_) scrollView_->onTouchMoved(touch, event);
}

void VORLA_InfoLayer::onTouchEnded(Touch* touch, Event* event)
{
    if (scrollView_) scrollView_->onTouchEnded(touch, event);
}

void VORLA_InfoLayer::onTouchCancelled(Touch* touch, Event* event)
{
    if (scrollView_) scrollView_->onTouchCancelled(touch, event);
}

}  // namespace dunedig
