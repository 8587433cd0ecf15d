#include "engine/platform/MouseFingers.h"

namespace engine {

Point2 MouseFingers::toGame(int x, int y) const
{
    return {static_cast<float>(x), window_.height - static_cast<float>(y)};
}

std::vector<TouchPoint> MouseFingers::fingersAt(Point2 p) const
{
    std::vector<TouchPoint> points{{kFinger, p}};
    if (mirrored_) points.push_back({kMirrorFinger, mirror(p)});
    return points;
}

std::vector<MouseFingers::Report> MouseFingers::press(int x, int y, bool mirrored)
{
    std::vector<Report> reports = cancel();
    swallowing_ = false;
    down_ = true;
    mirrored_ = mirrored;
    last_ = toGame(x, y);
    reports.push_back({TouchPhase::Began, {{kFinger, last_}}});
    if (mirrored_) reports.push_back({TouchPhase::Began, {{kMirrorFinger, mirror(last_)}}});
    return reports;
}

std::vector<MouseFingers::Report> MouseFingers::move(int x, int y, bool mirrored, bool reallyHeld)
{
    if (!down_ && awaitsSwallowedPress() && reallyHeld) return press(x, y, mirrored);
    if (!down_) return {};
    last_ = toGame(x, y);
    return {{TouchPhase::Moved, fingersAt(last_)}};
}

std::vector<MouseFingers::Report> MouseFingers::release(int x, int y, bool mirrored)
{
    std::vector<Report> reports;
    if (!down_ && awaitsSwallowedPress()) reports = press(x, y, mirrored);
    swallowing_ = false;
    if (!down_) return reports;
    last_ = toGame(x, y);
    reports.push_back({TouchPhase::Ended, fingersAt(last_)});
    down_ = mirrored_ = false;
    return reports;
}

std::vector<MouseFingers::Report> MouseFingers::cancel()
{
    if (!down_) return {};
    std::vector<Report> reports{{TouchPhase::Cancelled, fingersAt(last_)}};
    down_ = mirrored_ = false;
    return reports;
}

}  // namespace engine
