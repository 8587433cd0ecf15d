#include "framework/layers/PlainButton.h"

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace dunedig {

namespace {
constexpr const char* kCaptionFont = "Trebuchet MS Bold.ttf";
}  // namespace

PlainButton* PlainButton::create(const std::string& picture, const std::string& caption, const engine::Size2& boxSize,
                                 const engine::Color3& boxColor, Action action)
{
    return engine::createAutoreleased<PlainButton>(picture, caption, boxSize, boxColor, std::move(action));
}

bool PlainButton::init(const std::string& picture, const std::string& caption, const engine::Size2& boxSize,
                       const engine::Color3& boxColor, Action action)
{
    if (!Node::init()) return false;
    action_ = std::move(action);
    setAnchorPoint({0.5f, 0.5f});

    engine::Sprite* sprite = picture.empty() ? nullptr : engine::Sprite::create(picture);
    hasPicture_ = sprite != nullptr;
    if (sprite) {
        setContentSize(sprite->getContentSize());
        sprite->setAnchorPoint({0.f, 0.f});
        addChild(sprite, 0);
    } else {
        if (!(boxSize.width > 0.f && boxSize.height > 0.f)) return false;
        setContentSize(boxSize);
        if (auto* box = engine::LayerColor::create(boxColor, 255)) {
            box->setContentSize(boxSize);
            addChild(box, 0);
        }
    }
    if (!caption.empty()) {
        const engine::Size2 size = getContentSize();
        if (auto* label = engine::Label::create(caption, kCaptionFont, size.height * 0.4f)) {
            label->setPosition(size.width / 2.f, size.height / 2.f);
            addChild(label, 1);
        }
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return enabled_ && isVisible() && contains(touch->getLocation());
    };
    auto release = [this](engine::Touch* touch, bool completed) {
        if (!completed || !enabled_ || !contains(touch->getLocation())) return;
        ++taps_;
        // The action may leave the page; keep this button alive until it returns.
        engine::RefPtr<PlainButton> self(this);
        if (action_) action_();
    };
    listener->onTouchEnded = [release](engine::Touch* touch, engine::Event*) { release(touch, true); };
    listener->onTouchCancelled = [release](engine::Touch* touch, engine::Event*) { release(touch, false); };
    if (engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this)) {
        listener_ = listener;
    }
    return true;
}

PlainButton::~PlainButton() = default;

bool PlainButton::contains(engine::Point2 windowPoint) const
{
    const engine::Point2 local = convertToNodeSpace(windowPoint);
    const engine::Size2 size = getContentSize();
    return engine::Rect2(0.f, 0.f, size.width, size.height).containsPoint(local);
}

}  // namespace dunedig
