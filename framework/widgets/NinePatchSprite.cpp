#include "framework/widgets/NinePatchSprite.h"

#include <algorithm>

namespace dunedig {

using namespace engine;

NinePatchSprite* NinePatchSprite::create(const std::string& file)
{
    return createAutoreleased<NinePatchSprite>(file);
}

bool NinePatchSprite::init(const std::string& file)
{
    if (!Node::init()) return false;
    Sprite* whole = Sprite::create(file);
    if (!whole || !whole->getTexture()) return false;
    texture_ = whole->getTexture();
    original_ = whole->getContentSize();
    if (original_.width <= 0.f || original_.height <= 0.f) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Texture rects count from the picture's top-left corner.
    const Size2 px = texture_->size();
    const float xs[4] = {0.f, px.width / 3.f, px.width * 2.f / 3.f, px.width};
    const float ys[4] = {0.f, px.height / 3.f, px.height * 2.f / 3.f, px.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect2 rect{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            Sprite* patch = Sprite::createWithTexture(texture_.get(), rect);
            if (!patch) return false;
            patch->setAnchorPoint({0.f, 0.f});
            addChild(patch);
            patches_[row * 3 + column] = patch;
        }
    }
    setContentSize(original_);
    return true;
}

void NinePatchSprite::setContentSize(const Size2& size)
{
    Node::setContentSize({std::max(size.width, 0.f), std::max(size.height, 0.f)});
    layout();
}

void NinePatchSprite::layout()
{
    if (!patches_[0]) return;
    const Size2& size = getContentSize();
    // Caps in points: a third of the picture each, less where the size has no room for both.
    float capX = std::min(original_.width / 3.f, size.width / 2.f);
    float capY = std::min(original_.height / 3.f, size.height / 2.f);
    const float widths[3] = {capX, std::max(size.width - 2.f * capX, 0.f), capX};
    const float heights[3] = {capY, std::max(size.height - 2.f * capY, 0.f), capY};  // top to bottom
    float y = size.height;
    for (int row = 0; row < 3; ++row) {
        y -= heights[row];
        float x = 0.f;
        for (int column = 0; column < 3; ++column) {
            Sprite* patch = patches_[row * 3 + column];
            const Size2& own = patch->getContentSize();
            patch->setPosition(x, y);
            patch->setScale(own.width > 0.f ? widths[column] / own.width : 0.f,
                            own.height > 0.f ? heights[row] / own.height : 0.f);
            x += widths[column];
        }
    }
}

}  // namespace dunedig
