/*
 * Shows the pieces of one category as a column of icons that scrolls vertically, and tells a
 * scroll from a sideways pull or a hold. The icons report through the selectors set in
 * loadCategory, which record the pressed icon and the hold; the strip's own touch handlers then
 * read that state. Once a hold or a pull is recognised, the touch no longer scrolls the column,
 * and forgetTouch drops the pressed icon when the touch ends. The scroll callback measures the
 * distance travelled for the tick sound and notes movement for takeCameToRest.
 */
#include "pages/puzzle/ScrollViewLayer.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "framework/layers/ScreenRatio.h"

namespace dunedig {

using namespace engine;

namespace {

constexpr float kFirstIconGap = 0.10f;  // of the window height, below the first icon
constexpr float kIconGap = 0.05f;       // of the window height, between icons
constexpr float kSoundStepDivisor = 3.8f;
constexpr float kMaxIconHeightShare = 0.2f;  // of the strip's height
constexpr int kBackBehindZ = 9;
constexpr int kBackInFrontZ = 11;

}  // namespace

ScrollViewLayer* ScrollViewLayer::create(const modelPackConfig* config, Rect2 rect, CharacterNode* character)
{
    return createAutoreleased<ScrollViewLayer>(config, rect, character);
}

// The listener's callbacks capture this strip, so it must leave the dispatcher before the strip is
// gone. The Director is checked first, so that shutdown does not create it anew.
ScrollViewLayer::~ScrollViewLayer()
{
    if (listener_ && listener_->isRegistered() && Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    }
}

bool ScrollViewLayer::init(const modelPackConfig* config, Rect2 rect, CharacterNode* character)
{
    if (!config || !character || !ScrollView::init(rect.size, nullptr)) return false;
    // The strip routes touches itself, after the page (see the file's top).
    setTouchEnabled(false);
    // The listener is only built here; onEnter registers it.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    listener_ = listener;

    size_ = Director::getInstance()->getWinSize();
    // Pixels of scrolling between two ticks: a window 1000 high gives 263.
    soundStep_ = static_cast<int>(size_.height / kSoundStepDivisor);
    setDirection(Direction::Vertical);
    setDelegate(this);
    ScrollView::setContentSize(rect.size);
    config_ = config;
    scrollRect_ = rect;
    character_ = character;
    // Comes last, since it reads the window size, config, strip rectangle and figure stored above.
    loadCategory(1);
    return true;
}

// The share is 0.70 for ratios from 1.69 up to but not including 1.92, such as 1.78, and 0.68 for
// others.
float ScrollViewLayer::iconWidthShare(Size2 window)
{
    const float ratio = screenRatio(window);
    const float margin = ratio >= 1.69f && ratio < 1.92f ? 30.f : 32.f;
    return 1.f - margin / 100.f;
}

// Rebuilds the column from y = 0 upwards, with d as the running height. In a window 1000 high d
// starts at 100; an icon 120 high is centred at 160 and moves d to 270, and the next one starts
// there. An unknown category leaves the column empty.
void ScrollViewLayer::loadCategory(int category)
{
    float d = kFirstIconGap * size_.height;
    for (VORLA_TouchObject* icon : images_) icon->removeFromParent();
    images_.clear();
    // The pressed icon may be one of those just removed, so it must not be kept.
    pressedImage_ = nullptr;
    currentCategory_ = category;

    const Size2 strip = scrollRect_.size;
    const float maxWidth = strip.width * iconWidthShare(size_);
    const configCategory* found = config_ ? config_->getCategory(category) : nullptr;
    if (found) {
        for (const auto& [id, object] : found->objects) {
            // A dependent piece is listed only while its owner is on the figure. This is checked
            // only here, so placing or removing an owner shows in the strip after the next
            // loadCategory.
            if (object->idowner >= 1 && !character_->isVisible(object->idowner)) continue;
            VORLA_TouchObject* front = VORLA_TouchObject::create(object->file1.c_str());
            // A piece whose icon cannot be drawn cannot be taken: it is left out of the column.
            if (!front) continue;
            VORLA_TouchObject* back = object->file2.empty() ? nullptr : VORLA_TouchObject::create(object->file2.c_str());
            // Front and back carry the same id and selectors, so a touch on either one picks the
            // same piece.
            for (VORLA_TouchObject* icon : {front, back}) {
                if (!icon) continue;
                icon->setDiscardTouchOnAlphaChannel(false);
                icon->setNotPassThrough(false);
                icon->setIdObject(object->id);
                icon->setSelectorPressed(this, DUNEDIG_SELECTOR(ScrollViewLayer::pressedButton));
                icon->setSelectorHold(this, DUNEDIG_SELECTOR(ScrollViewLayer::holdButton), kHoldSeconds);
                icon->setSelectorRelease(this, DUNEDIG_SELECTOR(ScrollViewLayer::releaseButton));
            }
            const Size2 own = front->getContentSize();
            float scale = 1.f;
            // Icons are only ever shrunk, first to the width limit, then to the height limit. In a
            // strip 200 x 700 with share 0.70 the limits are 140 and 140: a 280 x 400 picture gets
            // 0.5 by width, is still 200 high, and ends at 0.35.
            if (own.width > maxWidth && own.width > 0.f) scale = maxWidth / own.width;
            if (own.height * scale > strip.height * kMaxIconHeightShare && own.height > 0.f) {
                scale = strip.height * kMaxIconHeightShare / own.height;
            }
            front->setScale(scale);
            const float h = own.height * scale;
            images_.push_back(front);
            if (back) images_.push_back(back);
            front->setAnchorPoint({0.5f, 0.5f});
            front->setPosition(strip.width / 2.f, d + h / 2.f);
            addChild(front, kFrontIconZ);
            if (back) {
                back->setScale(scale);
                back->setAnchorPoint(front->getAnchorPoint());
                back->setPosition(front->getPosition());
                // The back is drawn over the front only when its level is higher; equal levels put
                // it behind.
                addChild(back, object->level2 > object->level1 ? kBackInFrontZ : kBackBehindZ);
            }
            d += h + kIconGap * size_.height;
            ScrollView::setContentSize({getContentSize().width, d});
        }
    }
    // Laying the column out is no scroll: no tick, and the tick counts from here.
    setDelegate(nullptr);
    // Brings the top end of the content to the top of the strip: with a strip 700 high and d = 400
    // the offset is 300.
    setContentOffset({0.f, strip.height - d}, false);
    setDelegate(this);
    lastOffsetY_ = static_cast<int>(getContentOffset().y);
    scrolledDistance_ = 0;
    movedSinceRest_ = false;
}

// --- icons ------------------------------------------------------------------------------------

void ScrollViewLayer::pressedButton(Ref* icon)
{
    auto* pressed = dynamic_cast<VORLA_TouchObject*>(icon);
    if (touchExit_ || pressedImage_ || !pressed) return;
    pressedImage_ = pressed;
    pressedImage_->setIsPressed(true);
}

void ScrollViewLayer::holdButton(Ref* icon)
{
    if (touchExit_ || !pressedImage_ || !hold_.isSet()) return;
    // Set before the callback runs; from here on onTouchMoved neither scrolls nor looks for a
    // pull.
    holdButtonPressed_ = true;
    hold_(icon);
}

void ScrollViewLayer::releaseButton(Ref* icon) { pressedImage_ = dynamic_cast<VORLA_TouchObject*>(icon); }

// --- touches ----------------------------------------------------------------------------------

bool ScrollViewLayer::onTouchBegan(Touch* touch, Event* event)
{
    ScrollView::onTouchBegan(touch, event);
    touchExit_ = false;
    // Touches outside the strip are not claimed, and pass on to other listeners. The base class
    // has seen them by then, but its answer is not used.
    if (!touch || !scrollRect_.containsPoint(touch->getLocation())) return false;
    holdButtonPressed_ = false;
    firstPoint_ = previousPoint_ = currentPoint_ = touch->getLocation();
    // Works only if the icon's press has been reported before this handler runs.
    if (pressedImage_) currentObject_ = pressedImage_->getIdObject();
    return true;
}

void ScrollViewLayer::onTouchMoved(Touch* touch, Event* event)
{
    if (touchExit_ || !touch) return;
    currentPoint_ = touch->getLocation();
    if (holdButtonPressed_) return;
    // The step since the last handled move, not since the touch began, so a pull must be fast
    // enough to cover the width threshold in one step.
    const Point2 v = currentPoint_ - previousPoint_;
    if (v != Point2{}) {
        // The angle to the positive x axis: 0 is straight right, 90 vertical and 180 straight
        // left, hence the test at both ends. A zero step has no direction and is skipped.
        const float degrees = std::acos(v.normalized().x) * 180.f / float(M_PI);
        const bool sideways = degrees < kPullOutDegrees || degrees > 180.f - kPullOutDegrees;
        if (sideways && std::fabs(v.x) > kPullOutWidthShare * size_.width) {
            touchExit_ = true;
            return;
        }
    }
    ScrollView::onTouchMoved(touch, event);
    if (pressedImage_ && pressedImage_->getIsPressed()) {
        const float iconHeight = pressedImage_->getBoundingBox().size.height;
        // Dragging up or down by more than half the icon's height, over 60 for one 120 high, makes
        // the touch a scroll. Only the pressed flag drops; pressedImage_ stays set.
        if (std::fabs(currentPoint_.y - firstPoint_.y) > iconHeight / 2.f) pressedImage_->setIsPressed(false);
    }
    previousPoint_ = currentPoint_;
}

void ScrollViewLayer::forgetTouch()
{
    touchExit_ = false;
    if (pressedImage_) pressedImage_->setIsPressed(false);
    pressedImage_ = nullptr;
    currentObject_ = -1;
    for (VORLA_TouchObject* icon : images_) icon->setIsPressed(false);
}

void ScrollViewLayer::onTouchEnded(Touch* touch, Event* event)
{
    // Holds the strip alive through the base call, so that forgetTouch still has a valid object if
    // the last other reference goes meanwhile.
    RefPtr<ScrollViewLayer> keep(this);
    ScrollView::onTouchEnded(touch, event);
    forgetTouch();
}

void ScrollViewLayer::onTouchCancelled(Touch* touch, Event* event)
{
    RefPtr<ScrollViewLayer> keep(this);
    ScrollView::onTouchCancelled(touch, event);
    // Puts the column back to x = 0 and keeps its vertical position.
    setContentOffset({0.f, getContentOffset().y}, false);
    forgetTouch();
}

// --- scrolling --------------------------------------------------------------------------------

void ScrollViewLayer::scrollViewDidScroll(ScrollView*)
{
    const float y = getContentOffset().y;
    // Distance adds up in both directions: with a step of 263, 150 up and then 120 down make 270
    // and sound a tick. The excess is dropped, not carried over.
    scrolledDistance_ += std::abs(static_cast<int>(y - float(lastOffsetY_)));
    if (scrolledDistance_ > soundStep_) {
        VORLA_AudioEngine::sharedInstance()->playEffect(kTickSound);
        scrolledDistance_ = 0;
    }
    lastOffsetY_ = static_cast<int>(y);
    movedSinceRest_ = true;
}

// Returns true once for each movement that has ended, since asking clears the flag. Laying out a
// category clears it too.
bool ScrollViewLayer::takeCameToRest()
{
    if (!movedSinceRest_ || isDragging() || isDecelerating() || isAnimating()) return false;
    movedSinceRest_ = false;
    return true;
}

void ScrollViewLayer::onEnter()
{
    ScrollView::onEnter();
    // The check keeps the listener from being registered twice.
    if (listener_ && !listener_->isRegistered()) Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_.get(), kTouchPriority);
}

void ScrollViewLayer::onExit()
{
    // A fixed listener does not leave with its node: it goes here, and comes back on entering.
    if (listener_ && listener_->isRegistered() && Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    }
    ScrollView::onExit();
}

}  // namespace dunedig
