#include "pages/map/MapView.h"

#include <cmath>

namespace dunedig::mapview {

float minimumZoom(float screenHeight, float mapHeight)
{
    if (!(mapHeight > 0.f)) return 0.f;
    return screenHeight / mapHeight * kMinimumZoomFactor;
}

Clamped clampWithBorder(engine::Point2 p, engine::Size2 box, float scale, engine::Size2 screen)
{
    const float ex = kMarginPixels * scale;
    const float ey = kMarginPixels * scale;
    engine::Point2 over{0.f, 0.f};
    // Tested in this order, a later side overwriting an earlier one on the same axis.
    if (screen.width - (p.x + box.width - ex) > 0.f) over.x = screen.width - (p.x + box.width - ex);
    if (screen.height - (p.y - ey) > 0.f) over.y = screen.height - (p.y - ey);
    if (p.x + ex > 0.f) over.x = -(p.x + ex);
    if (p.y - box.height + ey > 0.f) over.y = -(p.y - box.height + ey);

    if (over.x <= -ex) {
        p.x = 0.f;
        over.x = -ex;
    }
    if (over.y <= -ey) {
        p.y = box.height;
        over.y = -ey;
    }
    if (over.x >= ex) {
        p.x = screen.width - box.width;
        over.x = ex;
    }
    if (over.y >= ey) {
        p.y = screen.height;
        over.y = ey;
    }
    return {p, over};
}

engine::Point2 clampToPicture(engine::Point2 p, engine::Size2 box, engine::Size2 screen)
{
    if (p.x > 0.f) p.x = 0.f;
    if (p.x + box.width < screen.width) p.x = screen.width - box.width;
    if (p.y < screen.height) p.y = screen.height;
    if (p.y - box.height > 0.f) p.y = box.height;
    return p;
}

engine::Point2 centreOn(engine::Point2 point, engine::Size2 box, float scale, engine::Size2 screen)
{
    return {screen.width / 2.f - point.x * scale, screen.height / 2.f + box.height - point.y * scale};
}

float pinchZoom(float scale, float growth, float screenWidth, float minZoom)
{
    if (growth == 0.f || !std::isfinite(growth) || std::fabs(growth) >= screenWidth / 5.f) return scale;
    const float k = growth / (screenWidth / 1.5f);
    if (growth > 0.f) {
        const float grown = scale * (1.f + k);
        return grown > minZoom * kMaximumZoomRatio ? scale : grown;
    }
    const float shrunk = scale / (1.f - k);
    return shrunk <= minZoom ? minZoom : shrunk;
}

}  // namespace dunedig::mapview
