#pragma once
// 2D value types in points, y up (the origin is the bottom-left corner of the window).

#include <algorithm>
#include <cmath>

namespace engine {

struct Point2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Point2() = default;
    constexpr Point2(float px, float py) : x(px), y(py) {}

    constexpr Point2 operator+(Point2 o) const { return {x + o.x, y + o.y}; }
    constexpr Point2 operator-(Point2 o) const { return {x - o.x, y - o.y}; }
    constexpr Point2 operator-() const { return {-x, -y}; }
    constexpr Point2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Point2 operator/(float s) const { return {x / s, y / s}; }
    Point2& operator+=(Point2 o) { x += o.x; y += o.y; return *this; }
    Point2& operator-=(Point2 o) { x -= o.x; y -= o.y; return *this; }
    Point2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Point2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Point2 o) const { return (*this - o).length(); }
    constexpr float dot(Point2 o) const { return x * o.x + y * o.y; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Point2 normalized() const
    {
        float l = length();
        return l > 0.f ? Point2{x / l, y / l} : Point2{};
    }
    /// Angle of the vector in radians, counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
    bool fuzzyEquals(Point2 o, float tolerance) const
    {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
};

struct Size2 {
    float width = 0.f;
    float height = 0.f;

    constexpr Size2() = default;
    constexpr Size2(float w, float h) : width(w), height(h) {}
    constexpr Size2 operator*(float s) const { return {width * s, height * s}; }
    constexpr Size2 operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size2&) const = default;
};

struct Rect2 {
    Point2 origin;
    Size2 size;

    constexpr Rect2() = default;
    constexpr Rect2(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect2(Point2 o, Size2 s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect2&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    /// Inclusive on every edge.
    constexpr bool containsPoint(Point2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect2& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect2 unionWithRect(const Rect2& r) const
    {
        float minX = std::min(getMinX(), r.getMinX());
        float minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX());
        float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace engine
