#pragma once
#include "engine/base/Geometry.h"

namespace engine {

/// 2D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Affine2 identity() { return {}; }
    static constexpr Affine2 translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }

    constexpr Point2 apply(Point2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (for directions and offsets).
    constexpr Point2 applyVector(Point2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    /// Axis-aligned bounds of the transformed rectangle.
    Rect2 apply(const Rect2& r) const;

    /// `this` applied after `inner`: result(p) = this(inner(p)).
    constexpr Affine2 operator*(const Affine2& inner) const
    {
        return {a * inner.a + c * inner.b,       b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,       b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    /// Inverse; a singular transform (zero scale) inverts to identity-free zeros, never NaN.
    Affine2 inverted() const;
    constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace engine
