#include "pages/puzzle/InfoDinoPanel.h"

#include <string>

#include "engine/runtime/Director.h"
#include "framework/localization/VORLA_LocalizedString.h"
#include "framework/text/VORLA_LabelTTF.h"
#include "framework/widgets/VORLA_Button.h"
#include "game/GameManager.h"

namespace dunedig {

using namespace engine;

namespace {

constexpr float kViewHeightShare = 0.55f;
constexpr float kContentWidthShare = 0.81f;
constexpr float kTextWidthShare = 0.85f;
constexpr Point2 kViewAt{0.1f, 0.15f};
constexpr Point2 kCloseAt{0.14f, 0.8f};
constexpr float kMarginShare = 0.01f;
constexpr float kContentOffsetX = -5.f;

}  // namespace

InfoDinoPanel* InfoDinoPanel::create() { return createAutoreleased<InfoDinoPanel>(); }

bool InfoDinoPanel::init()
{
    if (!VORLA_PanelLayer::init()) return false;
    setEnableBckGray(false);

    notebookSprite_ = Sprite::create(kNotebook);
    if (!notebookSprite_) return false;
    setPanel(notebookSprite_);
    const Size2 own = notebookSprite_->getContentSize();
    const float w = own.width, h = own.height;
    if (w <= 0.f || h <= 0.f) return false;

    // The ruled lines go in before the text, so the text is written on them, not crossed by them.
    Sprite* lines = Sprite::create(kRuledLines);
    if (lines) {
        lines->setScale(notebookSprite_->getScaleX());
        lines->setAnchorPoint({0.f, 0.f});
        lines->setPosition(0.f, 0.f);
        notebookSprite_->addChild(lines, 1);
    }

    textView_ = ScrollView::create({w, kViewHeightShare * h});
    if (!textView_) return false;
    textView_->setDirection(ScrollView::Direction::Vertical);
    textView_->setClippingToBounds(true);
    textView_->setContentSize({kContentWidthShare * w, 0.f});
    textView_->setPosition(kViewAt.x * w, kViewAt.y * h);
    notebookSprite_->addChild(textView_, 1);

    const float margin = kMarginShare * w;
    const float contentWidth = textView_->getContentSize().width;
    const std::string key = kDescriptionPrefix + std::to_string(GameManager::sharedInstance().getKey());
    text_ = VORLA_LabelTTF::create(VORLA_LocalizedString(key), kFontTrebuchet, kTextSize * notebookSprite_->getScaleX(),
                                   false, {kTextWidthShare * contentWidth - 2.f * margin, 0.f}, TextHAlignment::Left);
    float textHeight = 0.f;
    if (text_) {
        text_->setColor({0, 0, 0});
        text_->setAnchorPoint({0.f, 0.f});
        text_->setPosition(contentWidth / 2.f - text_->getContentSize().width / 2.f, 3.f * margin);
        textView_->addChild(text_, 1);
        textHeight = text_->getContentSize().height;
    }
    textView_->setContentSize({w, textHeight + 4.f * margin});
    // The text's top edge at the view's top: a short text sits there, a long one scrolls down.
    textView_->setContentOffset({kContentOffsetX, textView_->getViewSize().height - textView_->getContentSize().height},
                                false);

    Node* closeParent = lines ? static_cast<Node*>(lines) : notebookSprite_;
    closeButton_ = VORLA_Button::create(kCloseButton);
    if (closeButton_) {
        const Size2 parentSize = closeParent->getContentSize();
        closeButton_->setAnchorPoint({0.f, 1.f});
        closeButton_->setDiscardTouchOnAlphaChannel(false);
        closeButton_->setPosition(kCloseAt.x * parentSize.width, kCloseAt.y * parentSize.height);
        closeButton_->setSelectorRelease(this, DUNEDIG_SELECTOR(InfoDinoPanel::onBtnCloseClick));
        closeParent->addChild(closeButton_, 1);
    }

    const float windowHeight = Director::getInstance()->getWinSize().height;
    notebookSprite_->setScale(windowHeight / h);
    panelSize_ = notebookSprite_->getBoundingBox().size;
    addChild(notebookSprite_);
    return true;
}

bool InfoDinoPanel::onTouchBegan(Touch*, Event*)
{
    if (textView_) touchStartOffset_ = textView_->getContentOffset();
    return false;
}

}  // namespace dunedig
