#include "engine/base/Affine2.h"

#include <algorithm>

namespace engine {

Rect2 Affine2::apply(const Rect2& r) const
{
    Point2 p1 = apply(Point2{r.getMinX(), r.getMinY()});
    Point2 p2 = apply(Point2{r.getMaxX(), r.getMinY()});
    Point2 p3 = apply(Point2{r.getMinX(), r.getMaxY()});
    Point2 p4 = apply(Point2{r.getMaxX(), r.getMaxY()});
    float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

Affine2 Affine2::inverted() const
{
    float det = a * d - b * c;
    if (det == 0.f) {
        return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    }
    float inv = 1.f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
