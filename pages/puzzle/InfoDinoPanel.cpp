#include "pages/puzzle/InfoDinoPanel.h"

#include <cmath>
#include <string>

#include "engine/render/text/TextLayout.h"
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
// How far apart the lines of "taccuino_barre.png" are, of the notebook's height; its top line
// runs along the text view's top edge.
constexpr float kRuledLineShare = 0.045f;

/// One line of text for each ruled line: the font size whose lines come nearest, then a
/// scale for the rest (a font's line height does not grow exactly with its size), the box
/// widened by as much so the text still fills `boxWidth`. A label without a font is left be.
void fitLinesToRules(VORLA_LabelTTF& text, float spacing, float boxWidth)
{
    if (text.getLineHeight() <= 0.f) return;
    text.setFontSize(text.getFontSize() * spacing / text.getLineHeight());
    const float scale = spacing / text.getLineHeight();
    text.setScale(scale);
    text.setDimensions({boxWidth / scale, 0.f});
}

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
    const float boxWidth = kTextWidthShare * contentWidth - 2.f * margin;
    const float spacing = kRuledLineShare * h;
    const std::string key = kDescriptionPrefix + std::to_string(GameManager::sharedInstance().getKey());
    text_ = VORLA_LabelTTF::create(VORLA_LocalizedString(key), kFontTrebuchet, kTextSize * notebookSprite_->getScaleX(),
                                   false, {boxWidth, 0.f}, TextHAlignment::Left);
    // From the label's bottom up to its first baseline.
    float firstBaseline = 0.f;
    if (text_) {
        fitLinesToRules(*text_, spacing, boxWidth);
        text_->setColor({0, 0, 0});
        text_->setAnchorPoint({0.f, 0.f});
        text_->setPositionX(contentWidth / 2.f - boxWidth / 2.f);
        textView_->addChild(text_, 1);
        const TextLayout& layout = text_->getLayout();
        if (!layout.lines.empty()) firstBaseline = layout.lines.front().baseline * text_->getScaleY();
    }
    // The content's top on the top ruled line, so the first line of text stands on the next
    // one down and every later line on the one below it. A text longer than the view scrolls
    // by whole lines, so at its end too it stands on the lines.
    const float viewHeight = textView_->getViewSize().height;
    float contentHeight = 3.f * margin + firstBaseline + spacing;
    if (contentHeight > viewHeight) contentHeight = viewHeight + std::ceil((contentHeight - viewHeight) / spacing) * spacing;
    textView_->setContentSize({w, contentHeight});
    if (text_) text_->setPositionY(contentHeight - spacing - firstBaseline);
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
