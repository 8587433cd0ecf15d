#pragma once
// The archaeologist's notebook: the current find's description ("desc_dino_<key>", or the
// key itself when the language file lacks it) written on the ruled lines of its page, a
// line of text to each ruled line, in a vertical scroll view that starts at the top. It
// slides in from where the page says and out again with its close button. Unlike other
// panels it takes no touch from the page below: only its text view (to scroll) and its
// close button claim touches.

#include "engine/base/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "framework/widgets/VORLA_PanelLayer.h"

namespace dunedig {

class VORLA_Button;
class VORLA_LabelTTF;

class InfoDinoPanel : public VORLA_PanelLayer {
public:
    static constexpr const char* kNotebook = "taccuino_big.png";
    static constexpr const char* kRuledLines = "taccuino_barre.png";
    static constexpr const char* kCloseButton = "X_taccuino.png";
    static constexpr const char* kDescriptionPrefix = "desc_dino_";
    /// The size the text is measured at before it is sized to the ruled lines.
    static constexpr float kTextSize = 20.f;

    /// The notebook of GameManager's current find. Autoreleased; null when the notebook
    /// picture cannot be loaded.
    static InfoDinoPanel* create();
    bool init() override;

    /// The notebook's size on the screen (scaled to the window height).
    engine::Size2 getPanelSize() const { return panelSize_; }
    engine::Sprite* getNotebookSprite() const { return notebookSprite_; }
    engine::ScrollView* getTextView() const { return textView_; }
    VORLA_LabelTTF* getText() const { return text_; }
    VORLA_Button* getCloseButton() const { return closeButton_; }
    /// The text view's content offset when the last touch began.
    engine::Point2 getTouchStartOffset() const { return touchStartOffset_; }

protected:
    /// Notes the text view's offset and lets the touch through.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    engine::Sprite* notebookSprite_ = nullptr;  // children
    engine::ScrollView* textView_ = nullptr;
    VORLA_LabelTTF* text_ = nullptr;
    VORLA_Button* closeButton_ = nullptr;
    engine::Point2 touchStartOffset_;
    engine::Size2 panelSize_;
};

}  // namespace dunedig
