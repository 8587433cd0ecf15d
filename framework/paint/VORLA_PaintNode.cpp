#include "framework/paint/VORLA_PaintNode.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"

namespace dunedig {

using namespace engine;

namespace {

struct PredefinedBrush {
    const char* file;
    int pixelStep;
    bool randomRotation;
};

constexpr PredefinedBrush kPredefinedBrushes[] = {
    {"Brush_1.png", 4, false},
    {"Brush_2.png", 12, true},
    {"Brush_3.png", 4, false},
};

constexpr float kDefaultDimension = 50.f;

Texture2D* loadTexture(const char* file)
{
    if (!file || !Director::hasInstance()) return nullptr;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    return cache ? cache->addImage(file) : nullptr;
}

/// The four corners of a `side`-pixel square centred on `centre`, turned by `radians`.
Quad stampQuad(Point2 centre, float side, float cosine, float sine, Pixel4 color)
{
    const float h = side * 0.5f;
    auto corner = [&](float x, float y, float u, float v) {
        return QuadVertex{centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine, u, v, color};
    };
    return {corner(-h, -h, 0.f, 1.f), corner(h, -h, 1.f, 1.f), corner(-h, h, 0.f, 0.f), corner(h, h, 1.f, 0.f)};
}

}  // namespace

VORLA_PaintNode* VORLA_PaintNode::create() { return createAutoreleased<VORLA_PaintNode>(); }

bool VORLA_PaintNode::init()
{
    if (!Node::init()) return false;
    brushTexture_ = loadTexture(kDefaultBrush);
    if (!brushTexture_) return false;
    brushDimension_ = kDefaultDimension * brushScale_;
    stamps_.reserve(kInitialStampCapacity);
    return true;
}

VORLA_PaintNode::~VORLA_PaintNode() = default;

// --- brush -------------------------------------------------------------------------------

void VORLA_PaintNode::setBrushModality(VORLA_Brush_Modality modality)
{
    brushModality_ = modality;
    travelled_ = 0.f;
}

void VORLA_PaintNode::setPixelStep(int step) { pixelStep_ = step < 1 ? 1 : step; }

void VORLA_PaintNode::setBrushPredefinedType(int type)
{
    if (type < VORLA_Brush_Type_1 || type > VORLA_Brush_Type_3) return;
    const PredefinedBrush& brush = kPredefinedBrushes[type];
    setBrushTexture(brush.file);
    pixelStep_ = brush.pixelStep;
    randomRotation_ = brush.randomRotation;
    brushDimension_ = brushScale_ * kDefaultDimension;
}

bool VORLA_PaintNode::setBrushTexture(const char* file)
{
    Texture2D* texture = loadTexture(file);
    if (!texture) return false;
    if (texture == brushTexture_.get()) return true;
    brushTexture_ = texture;
    rubber_ = false;
    return true;
}

void VORLA_PaintNode::setBrushDimension(float dimension) { brushDimension_ = brushScale_ * dimension; }

void VORLA_PaintNode::setBrushColor(Pixel4 color)
{
    brushColor_ = Color4{color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f};
}

Pixel4 VORLA_PaintNode::getBrushColor() const
{
    auto byte = [](float f) { return uint8_t(std::lround(f * 255.f)); };
    return {byte(brushColor_.r), byte(brushColor_.g), byte(brushColor_.b), byte(brushColor_.a)};
}

float VORLA_PaintNode::getPointSize() const
{
    return brushTexture_ ? brushDimension_ / 100.f * float(brushTexture_->height()) : 0.f;
}

BlendFunc VORLA_PaintNode::stampBlend() const
{
    return rubber_ ? BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha} : BlendFunc::premultiplied();
}

// --- stamps ------------------------------------------------------------------------------

void VORLA_PaintNode::addStamp(Point2 point)
{
    // Grows by half, not the library's doubling: strokes rarely need much more than a frame's worth.
    if (stamps_.size() == stamps_.capacity()) stamps_.reserve(stamps_.capacity() + stamps_.capacity() / 2 + 1);
    stamps_.push_back(point);
}

void VORLA_PaintNode::createLine(Point2 from, Point2 to)
{
    stamps_.clear();
    const float length = from.distance(to);
    switch (brushModality_) {
    case VORLA_Brush_Modality_Continuous: {
        int count = static_cast<int>(length) / pixelStep_;
        if (count < 1) count = 1;
        // The end point is left for the next segment, which starts there.
        for (int i = 0; i < count; ++i) addStamp(from + (to - from) * (float(i) / float(count)));
        break;
    }
    case VORLA_Brush_Modality_Spaced:
        travelled_ += length;
        if (travelled_ < 2.f * getPointSize()) break;
        travelled_ = 0.f;
        addStamp(from);
        break;
    case VORLA_Brush_Modality_Dab:
        addStamp(from);
        break;
    }
}

void VORLA_PaintNode::draw(Renderer& renderer, const Affine2& transform)
{
    if (!stamps_.empty() && brushTexture_) {
        float cosine = 1.f, sine = 0.f;
        if (randomRotation_) {
            const float radians = float(Random::arc4randomUniform(360)) * float(M_PI) / 180.f;
            cosine = std::cos(radians);
            sine = std::sin(radians);
        }
        const float side = getPointSize();
        const Pixel4 color = premultiply(brushColor_);
        quads_.clear();
        for (const Point2& stamp : stamps_) quads_.push_back(stampQuad(transform.apply(stamp), side, cosine, sine, color));
        renderer.addQuads(QuadMaterial{brushTexture_.get(), nullptr, stampBlend()}, quads_.data(), quads_.size());
    }
    stamps_.clear();
    markDrawn();
}

// --- touches -----------------------------------------------------------------------------

bool VORLA_PaintNode::tracks(const Touch* touch) const
{
    return touch && touch->getId() >= 0 && touch->getId() < kMaxTouches;
}

bool VORLA_PaintNode::onTouchBegan(Touch* touch, Event*)
{
    if (!tracks(touch) || !enablePaint_) return false;
    const Point2 at = convertToNodeSpace(touch->getLocation());
    lastPoint_[touch->getId()] = at;
    began_ = true;
    if (brushModality_ == VORLA_Brush_Modality_Dab) {
        createLine(at, at);
        return false;
    }
    return true;
}

void VORLA_PaintNode::onTouchMoved(Touch* touch, Event*)
{
    if (!tracks(touch) || !enablePaint_ || !drawnSinceMove_) return;
    drawnSinceMove_ = false;
    const Point2 at = convertToNodeSpace(touch->getLocation());
    createLine(lastPoint_[touch->getId()], at);
    began_ = false;
    lastPoint_[touch->getId()] = at;
}

void VORLA_PaintNode::onTouchEnded(Touch* touch, Event*)
{
    if (!tracks(touch) || !began_) return;
    // A tap that never moved still leaves its stamp.
    createLine(lastPoint_[touch->getId()], convertToNodeSpace(touch->getLocation()));
    began_ = false;
}

void VORLA_PaintNode::onTouchCancelled(Touch* touch, Event*)
{
    if (!tracks(touch)) return;
    began_ = false;
    stamps_.clear();
}

// --- own listener --------------------------------------------------------------------------

void VORLA_PaintNode::setDisableDispatcher(bool disable)
{
    if (disable == disableDispatcher_) return;
    disableDispatcher_ = disable;
    if (disable) {
        listener_.unregister();
    } else if (isRunning()) {
        listener_.registerFor(this, notPassThrough_);
    }
}

void VORLA_PaintNode::setNotPassThrough(bool notPassThrough)
{
    notPassThrough_ = notPassThrough;
    listener_.setSwallow(notPassThrough);
}

void VORLA_PaintNode::onEnter()
{
    Node::onEnter();
    if (!disableDispatcher_) listener_.registerFor(this, notPassThrough_);
}

void VORLA_PaintNode::onExit()
{
    listener_.unregister();
    Node::onExit();
}

}  // namespace dunedig
