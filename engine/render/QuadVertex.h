#pragma once
// The vertex layout the renderer streams to the GPU: 20 bytes, no padding.

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

/// One corner of a quad. Position in world pixels (y up); uv with v = 0 at the
/// top row of the image; colour premultiplied by its alpha (see premultiply()).
struct QuadVertex {
    float x = 0.f, y = 0.f;
    float u = 0.f, v = 0.f;
    Pixel4 color{255, 255, 255, 255};
};
static_assert(sizeof(QuadVertex) == 20, "the GPU layout is 20 bytes");

/// Four corners, in this order: bottom-left, bottom-right, top-left, top-right.
/// Any convex quad works (rotated, skewed); the order decides the two triangles.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

/// A colour with opacity as the vertex wants it: premultiplied bytes.
inline Pixel4 premultiply(Color4 c)
{
    auto byte = [](float f) { return uint8_t(f <= 0.f ? 0 : f >= 1.f ? 255 : f * 255.f + 0.5f); };
    float a = c.a <= 0.f ? 0.f : c.a >= 1.f ? 1.f : c.a;
    return {byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a)};
}

/// An axis-aligned quad covering `rect`, showing the uv rectangle
/// (u0, v0) top-left .. (u1, v1) bottom-right, in one colour.
inline Quad makeQuad(const Rect2& rect, Pixel4 color, float u0 = 0.f, float v0 = 0.f, float u1 = 1.f,
                     float v1 = 1.f)
{
    float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    return {{x0, y0, u0, v1, color}, {x1, y0, u1, v1, color}, {x0, y1, u0, v0, color}, {x1, y1, u1, v0, color}};
}

}  // namespace engine
