#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// std::lerp is exact at t = 1, which keeps every end value exact.
Point2 lerpPoint(const Point2& a, const Point2& b, float t) { return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)}; }

uint8_t lerpByte(uint8_t a, uint8_t b, float t)
{
    float value = std::lerp(static_cast<float>(a), static_cast<float>(b), t);
    if (!(value > 0.f)) return 0;  // NaN lands here too
    return static_cast<uint8_t>(std::min(255.f, std::round(value)));
}

uint8_t addClamped(uint8_t channel, int16_t delta)
{
    return static_cast<uint8_t>(std::clamp(static_cast<int>(channel) + delta, 0, 255));
}

// Turn in (−180, 180].
float shortestTurn(float degrees)
{
    float turn = std::fmod(degrees, 360.f);
    if (turn > 180.f) turn -= 360.f;
    if (turn <= -180.f) turn += 360.f;
    return turn;
}

}  // namespace

// --- DelayTime ---------------------------------------------------------------------

DelayTime* DelayTime::create(float seconds) { return createAutoreleased<DelayTime>(seconds); }
DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- Move --------------------------------------------------------------------------

MoveBy* MoveBy::create(float seconds, const Point2& delta) { return createAutoreleased<MoveBy>(seconds, delta); }

bool MoveBy::init(float seconds, const Point2& delta)
{
    delta_ = delta;
    return initWithDuration(seconds);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Point2{};
    end_ = start_ + delta_;
}

void MoveBy::update(float t)
{
    if (target_) target_->setPosition(lerpPoint(start_, end_, t));
}

MoveTo* MoveTo::create(float seconds, const Point2& position) { return createAutoreleased<MoveTo>(seconds, position); }

bool MoveTo::init(float seconds, const Point2& position)
{
    position_ = position;
    return initWithDuration(seconds);
}

MoveTo* MoveTo::clone() const { return create(duration_, position_); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Point2{};
    end_ = position_;
}

// --- Scale -------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY)
{
    argX_ = scaleX;
    argY_ = scaleY;
    return initWithDuration(seconds);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, argX_, argY_); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target ? target->getScaleX() : 1.f;
    startY_ = target ? target->getScaleY() : 1.f;
    endX_ = argX_;
    endY_ = argY_;
}

void ScaleTo::update(float t)
{
    if (target_) target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(seconds, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, argX_, argY_); }

ScaleBy* ScaleBy::reverse() const
{
    if (argX_ == 0.f || argY_ == 0.f) return nullptr;
    return create(duration_, 1.f / argX_, 1.f / argY_);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * argX_;
    endY_ = startY_ * argY_;
}

// --- Rotate ------------------------------------------------------------------------

RotateBy* RotateBy::create(float seconds, float degrees) { return createAutoreleased<RotateBy>(seconds, degrees); }

bool RotateBy::init(float seconds, float degrees)
{
    degrees_ = degrees;
    return initWithDuration(seconds);
}

RotateBy* RotateBy::clone() const { return create(duration_, degrees_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -degrees_); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target ? target->getRotation() : 0.f;
    to_ = from_ + degrees_;
}

void RotateBy::update(float t)
{
    if (target_) target_->setRotation(std::lerp(from_, to_, t));
}

RotateTo* RotateTo::create(float seconds, float degrees) { return createAutoreleased<RotateTo>(seconds, degrees); }
RotateTo* RotateTo::clone() const { return create(duration_, degrees_); }

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    float current = target ? target->getRotation() : 0.f;
    to_ = degrees_;
    // Start from the angle equal to the current one that lies within half a turn of the goal.
    from_ = to_ - shortestTurn(to_ - current);
}

// --- Fade --------------------------------------------------------------------------

FadeTo* FadeTo::create(float seconds, uint8_t opacity) { return createAutoreleased<FadeTo>(seconds, opacity); }

bool FadeTo::init(float seconds, uint8_t opacity)
{
    to_ = opacity;
    return initWithDuration(seconds);
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t)
{
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float seconds) { return createAutoreleased<FadeIn>(seconds, uint8_t{255}); }
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float seconds) { return createAutoreleased<FadeOut>(seconds, uint8_t{0}); }
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- Tint --------------------------------------------------------------------------

TintTo* TintTo::create(float seconds, const Color3& color) { return createAutoreleased<TintTo>(seconds, color); }

bool TintTo::init(float seconds, const Color3& color)
{
    to_ = color;
    return initWithDuration(seconds);
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target ? target->getColor() : Color3::white();
}

void TintTo::update(float t)
{
    if (!target_) return;
    target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

TintBy* TintBy::create(float seconds, int16_t deltaR, int16_t deltaG, int16_t deltaB)
{
    return createAutoreleased<TintBy>(seconds, deltaR, deltaG, deltaB);
}

bool TintBy::init(float seconds, int16_t deltaR, int16_t deltaG, int16_t deltaB)
{
    deltaR_ = deltaR;
    deltaG_ = deltaG;
    deltaB_ = deltaB;
    return initWithDuration(seconds);
}

TintBy* TintBy::clone() const { return create(duration_, deltaR_, deltaG_, deltaB_); }

TintBy* TintBy::reverse() const
{
    return create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                  static_cast<int16_t>(-deltaB_));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target ? target->getColor() : Color3::white();
}

void TintBy::update(float t)
{
    if (!target_) return;
    Color3 to{addClamped(from_.r, deltaR_), addClamped(from_.g, deltaG_), addClamped(from_.b, deltaB_)};
    target_->setColor({lerpByte(from_.r, to.r, t), lerpByte(from_.g, to.g, t), lerpByte(from_.b, to.b, t)});
}

// --- Jump --------------------------------------------------------------------------

JumpBy* JumpBy::create(float seconds, const Point2& delta, float height, int jumps)
{
    return createAutoreleased<JumpBy>(seconds, delta, height, jumps);
}

bool JumpBy::init(float seconds, const Point2& delta, float height, int jumps)
{
    if (jumps < 0) return false;
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(seconds);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Point2{};
    end_ = start_ + delta_;
}

void JumpBy::update(float t)
{
    if (!target_) return;
    // Each hop is the parabola 4·h·f·(1 − f) over its share f of the way; it is 0 where hops meet.
    float hop = t * static_cast<float>(jumps_);
    float f = hop - std::floor(hop);
    Point2 position = lerpPoint(start_, end_, t);
    position.y += height_ * 4.f * f * (1.f - f);
    target_->setPosition(position);
}

JumpTo* JumpTo::create(float seconds, const Point2& position, float height, int jumps)
{
    return createAutoreleased<JumpTo>(seconds, position, height, jumps);
}

bool JumpTo::init(float seconds, const Point2& position, float height, int jumps)
{
    position_ = position;
    return JumpBy::init(seconds, Point2{}, height, jumps);
}

JumpTo* JumpTo::clone() const { return create(duration_, position_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Point2{};
    end_ = position_;
}

}  // namespace engine
