#include "framework/paint/VORLA_MaskedPaintNode.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"

namespace dunedig {

using namespace engine;

VORLA_MaskedPaintNode* VORLA_MaskedPaintNode::create(bool depthStencil)
{
    return createAutoreleased<VORLA_MaskedPaintNode>(depthStencil);
}

bool VORLA_MaskedPaintNode::init(bool depthStencil)
{
    if (!Node::init() || !Director::hasInstance()) return false;
    depthStencil_ = depthStencil;
    const Size2 window = Director::getInstance()->getWinSize();
    renderTexture_ = RenderTexture::create(int(window.width), int(window.height), depthStencil);
    paintNode_ = VORLA_PaintNode::create();
    emptyStencil_ = Node::create();
    clipping_ = ClippingNode::create();
    if (!renderTexture_ || !paintNode_ || !emptyStencil_ || !clipping_) return false;

    renderTexture_->setPosition(window.width / 2.f, window.height / 2.f);
    addChild(renderTexture_.get());

    clipping_->setAlphaThreshold(kClippingAlphaThreshold);
    paintNode_->setDisableDispatcher(true);
    paintNode_->setAnchorPoint({0.f, 0.f});
    paintNode_->setPosition(0.f, 0.f);
    clipping_->addChild(paintNode_.get());
    setPaintModality(kPaintModalityEverywhere);
    return true;
}

VORLA_MaskedPaintNode::~VORLA_MaskedPaintNode()
{
    // The clipping node never entered a scene, but its children hold timers and actions
    // in the director's services all the same.
    if (clipping_) clipping_->cleanup();
}

// --- settings -----------------------------------------------------------------------------

bool VORLA_MaskedPaintNode::setImageToPaint(const char* file)
{
    Sprite* image = file ? Sprite::create(file) : nullptr;
    if (!image) return false;
    if (imageToPaint_) removeChild(imageToPaint_);
    image->setAnchorPoint({0.f, 0.f});
    image->setPosition(imagePosition_);
    image->setScale(clipping_->getScaleX());
    addChild(image, 0, kImageToPaintTag);
    imageToPaint_ = image;
    return true;
}

void VORLA_MaskedPaintNode::setImageScale(float scale)
{
    if (imageToPaint_) imageToPaint_->setScale(scale);
    clipping_->setScale(scale);
    paintNode_->setBrushScale(scale);
}

void VORLA_MaskedPaintNode::setImagePosition(Point2 position)
{
    imagePosition_ = position;
    if (imageToPaint_) imageToPaint_->setPosition(position);
    clipping_->setPosition(position);
}

void VORLA_MaskedPaintNode::setPaintModality(enPaintModality modality)
{
    paintModality_ = modality;
    // Every modality paints everywhere: the region lookups of 0 and 1 are not built.
    clipping_->setInverted(true);
    clipping_->setStencil(emptyStencil_.get());
}

// --- the painted layer ------------------------------------------------------------------------

void VORLA_MaskedPaintNode::renderScreenshot(const Image* image)
{
    Texture2D* texture = image && !image->empty() ? Texture2D::createWithImage(*image) : nullptr;
    Sprite* picture = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!renderTexture_->beginWithClear(0.f, 0.f, 0.f, 0.f)) return;
    if (picture) {
        picture->setAnchorPoint({0.f, 0.f});
        picture->setPosition(0.f, 0.f);
        // The layer's pixels replace what was there: the copy is the whole layer.
        picture->setBlendFunc(BlendFunc::disabled());
        renderTexture_->drawNode(picture);
    }
    renderTexture_->end();
}

void VORLA_MaskedPaintNode::setShownArea(const Rect2& area)
{
    Sprite* sprite = renderTexture_->getSprite();
    const float width = float(renderTexture_->pixelWidth()), height = float(renderTexture_->pixelHeight());
    const float left = std::clamp(std::floor(area.getMinX()), 0.f, width);
    const float bottom = std::clamp(std::floor(area.getMinY()), 0.f, height);
    const float right = std::clamp(std::ceil(area.getMaxX()), left, width);
    const float top = std::clamp(std::ceil(area.getMaxY()), bottom, height);
    // The target's rows run bottom-up, so a window rectangle is the same rectangle of the texture.
    sprite->setTextureRect(Rect2(left, bottom, right - left, top - bottom));
    sprite->setPosition((left + right) / 2.f, (bottom + top) / 2.f);
}

void VORLA_MaskedPaintNode::clearPaint() { renderTexture_->clear(0.f, 0.f, 0.f, 0.f); }

void VORLA_MaskedPaintNode::paintPendingStamps()
{
    if (paintNode_->getPendingStamps().empty()) {
        // Nothing to draw: the render pass is skipped, but the stroke's next move is due.
        paintNode_->markDrawn();
        return;
    }
    if (!renderTexture_->begin()) return;
    if (paintsEverywhere()) {
        // An inverted clipping node over an empty stencil clips nothing: its stencil passes
        // (two that cover the whole layer) are skipped and the paint node is drawn as the
        // clipping node would place it.
        paintNode_->visit(*Director::getInstance()->getRenderer(), clipping_->getNodeToParentTransform());
    } else {
        renderTexture_->drawNode(clipping_.get());
        renderTexture_->clearStencil(0);
    }
    renderTexture_->end();
}

void VORLA_MaskedPaintNode::visit(Renderer& renderer, const Affine2& parentTransform)
{
    if (!isVisible()) return;
    paintPendingStamps();
    Node::visit(renderer, parentTransform);
}

// --- touches -----------------------------------------------------------------------------------

bool VORLA_MaskedPaintNode::onTouchBegan(Touch* touch, Event* event) { return paintNode_->onTouchBegan(touch, event); }

void VORLA_MaskedPaintNode::onTouchMoved(Touch* touch, Event* event) { paintNode_->onTouchMoved(touch, event); }

void VORLA_MaskedPaintNode::onTouchEnded(Touch* touch, Event* event) { paintNode_->onTouchEnded(touch, event); }

void VORLA_MaskedPaintNode::onTouchCancelled(Touch* touch, Event* event)
{
    paintNode_->onTouchCancelled(touch, event);
}

void VORLA_MaskedPaintNode::setDisableDispatcher(bool disable)
{
    if (disable == disableDispatcher_) return;
    disableDispatcher_ = disable;
    if (disable) {
        listener_.unregister();
    } else if (isRunning()) {
        listener_.registerFor(this, false);
    }
}

void VORLA_MaskedPaintNode::onEnter()
{
    Node::onEnter();
    if (!disableDispatcher_) listener_.registerFor(this, false);
}

void VORLA_MaskedPaintNode::onExit()
{
    listener_.unregister();
    Node::onExit();
}

}  // namespace dunedig
