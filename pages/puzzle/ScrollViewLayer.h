#pragma once
// The piece strip: a vertical column of piece icons at the right edge of the puzzle page,
// one icon per picture of each piece of one catalogue category, lowest ids at the bottom.
// The player scrolls it up and down (a tick sounds every soundStep + 1 pixels) and pulls
// an icon out sideways; the strip only records which icon was pressed and raises
// getTouchExit() when the touch leaves sideways. The page polls both and takes the piece.
//
// Touches: the icons listen in scene-graph order and so hear a touch first; the strip's
// own listener has the fixed priority 2, after the page and before the figure's pieces.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "framework/base/Selector.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "pages/puzzle/CharacterNode.h"
#include "pages/puzzle/modelPackConfig.h"

namespace dunedig {

class ScrollViewLayer : public engine::ScrollView, public engine::ScrollViewDelegate {
public:
    static constexpr int kTouchPriority = 2;
    static constexpr const char* kTickSound = "pong.mp3";
    static constexpr float kHoldSeconds = 1.3f;
    /// A pull-out is a move within this many degrees of the horizontal...
    static constexpr float kPullOutDegrees = 30.f;
    /// ...longer sideways than this share of the window width.
    static constexpr float kPullOutWidthShare = 0.0025f;
    static constexpr int kFrontIconZ = 10;

    /// The strip over `rect` (its size is the view size; the caller places the strip at the
    /// rectangle's origin) showing category 1. `config` is not owned; `character` is
    /// retained. Autoreleased; null without a catalogue or a figure.
    static ScrollViewLayer* create(const modelPackConfig* config, engine::Rect2 rect, CharacterNode* character);
    bool init(const modelPackConfig* config, engine::Rect2 rect, CharacterNode* character);
    ~ScrollViewLayer() override;

    /// Replaces the icons with those of category `category`. A piece whose owner (idowner
    /// 1 or more) is not on the figure now is left out.
    void loadCategory(int category);
    /// Called with the icon when one is held kHoldSeconds; the target is not retained.
    void setSelectorHold(engine::Ref* target, SelectorCallback callback) { hold_ = {target, callback}; }

    // --- virtual operations, in slot order -------------------------------------------------
    virtual engine::Rect2 getScrollRect() const { return scrollRect_; }
    virtual void setScrollRect(engine::Rect2 rect) { scrollRect_ = rect; }
    virtual int getCurrentCategory() const { return currentCategory_; }
    virtual void setCurrentCategory(int category) { currentCategory_ = category; }
    /// Object id of the icon pressed in the current touch; -1 when none.
    virtual int getCurrentObject() const { return currentObject_; }
    virtual void setCurrentObject(int object) { currentObject_ = object; }
    /// The current touch has left the column sideways.
    virtual bool getTouchExit() const { return touchExit_; }
    virtual void setTouchExit(bool exit) { touchExit_ = exit; }
    virtual CharacterNode* getCharacter() const { return character_.get(); }
    virtual void setCharacter(CharacterNode* character) { character_ = character; }
    /// A copy: the front and back icons in order of creation.
    virtual std::vector<VORLA_TouchObject*> getImages() const { return images_; }
    virtual void setImages(const std::vector<VORLA_TouchObject*>& images) { images_ = images; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    virtual bool getHoldButtonPressed() const { return holdButtonPressed_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // --- icon callbacks -----------------------------------------------------------------------
    void pressedButton(engine::Ref* icon);
    void holdButton(engine::Ref* icon);
    void releaseButton(engine::Ref* icon);

    /// The icon pressed in the current touch, or null.
    VORLA_TouchObject* getPressedImage() const { return pressedImage_; }
    /// Pixels of scrolling per tick.
    int getSoundStep() const { return soundStep_; }
    /// The share of the strip's width an icon may fill, by the window's shape.
    static float iconWidthShare(engine::Size2 window);
    /// True once after the column moved and then came to rest (no finger, no glide).
    bool takeCameToRest();

    void onEnter() override;
    void onExit() override;

private:
    void forgetTouch();

    engine::Size2 size_;
    engine::Rect2 scrollRect_;
    const modelPackConfig* config_ = nullptr;
    engine::RefPtr<CharacterNode> character_;
    int currentCategory_ = 1;
    int currentObject_ = -1;
    bool touchExit_ = false;
    std::vector<VORLA_TouchObject*> images_;  // children of the container
    VORLA_TouchObject* pressedImage_ = nullptr;
    bool holdButtonPressed_ = false;
    Selector hold_;
    engine::Point2 currentPoint_;
    engine::Point2 previousPoint_;
    engine::Point2 firstPoint_;
    int lastOffsetY_ = 0;
    int scrolledDistance_ = 0;
    int soundStep_ = 0;
    bool movedSinceRest_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

}  // namespace dunedig
