#pragma once
// Actions that move a node's position, scale, rotation, opacity or colour
// over a duration in seconds.
//
// "To" actions read the node's value when they start and end exactly on the
// requested value; "By" actions end exactly on start + delta (or start ×
// factor). Each action owns the property it animates: two position actions
// on one node at once do not add up, the one stepped last wins.
// A negative duration counts as 0: the action applies its end value in its
// first step.

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Waits; a sequence uses it as a pause.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    bool init(float seconds) { return initWithDuration(seconds); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

class MoveBy : public ActionInterval {
public:
    /// Moves by `delta` points from wherever the node is when the action starts.
    static MoveBy* create(float seconds, const Point2& delta);
    bool init(float seconds, const Point2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point2 delta_;
    Point2 start_;
    Point2 end_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Point2& position);
    bool init(float seconds, const Point2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Point2 position_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool init(float seconds, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float argX_ = 1.f, argY_ = 1.f;  // the end scale (ScaleTo) or the factor (ScaleBy)
    float startX_ = 1.f, startY_ = 1.f;
    float endX_ = 1.f, endY_ = 1.f;
};

/// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float factor) { return create(seconds, factor, factor); }
    static ScaleBy* create(float seconds, float factorX, float factorY);
    ScaleBy* clone() const override;
    /// Null when a factor is 0 (nothing undoes a scale to nothing).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

/// Degrees, clockwise.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    bool init(float seconds, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float degrees_ = 0.f;
    float from_ = 0.f;
    float to_ = 0.f;
};

/// Turns the short way round (by at most 180°, clockwise on a tie) and ends
/// with the rotation exactly `degrees`; on the way the node's rotation may read
/// as an equivalent angle 360° away from both ends (from 350 to 10 it runs −10 … 10).
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float seconds, float degrees);
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
};

/// Opacity 0..255; values between frames are rounded, eased overshoot is clamped.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    bool init(float seconds, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

/// Fades to 255 from whatever opacity the node has.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

/// Fades to 0 from whatever opacity the node has.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

/// Colour channel by channel; like FadeTo it rounds and clamps.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, const Color3& color);
    bool init(float seconds, const Color3& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3 from_;
    Color3 to_;
};

/// Adds signed channel deltas to the colour the node has when it starts; the end is clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float seconds, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    bool init(float seconds, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    Color3 from_;
};

/// Travels by `delta` in `jumps` equal parabolic hops `height` points high
/// (negative height hops downwards); lands exactly on start + delta.
class JumpBy : public ActionInterval {
public:
    /// Null when jumps < 0; 0 jumps is a plain move.
    static JumpBy* create(float seconds, const Point2& delta, float height, int jumps);
    bool init(float seconds, const Point2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point2 delta_;
    float height_ = 0.f;
    int jumps_ = 1;
    Point2 start_;
    Point2 end_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float seconds, const Point2& position, float height, int jumps);
    bool init(float seconds, const Point2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Point2 position_;
};

}  // namespace engine
