#include "framework/services/TraceLayout.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace dunedig {

engine::Rect2 windowRect(const engine::Node& node)
{
    const engine::Rect2 content(engine::Point2(0.f, 0.f), node.getContentSize());
    return node.getNodeToWorldTransform().apply(content);
}

nlohmann::json traceRect(const engine::Rect2& rect)
{
    return nlohmann::json::array({rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
}

nlohmann::json traceRect(const engine::Node& node) { return traceRect(windowRect(node)); }

std::optional<engine::Rect2> rectFromTrace(const nlohmann::json& box)
{
    if (!box.is_array() || box.size() != 4) return std::nullopt;
    float v[4];
    for (int i = 0; i < 4; ++i) {
        if (!box[i].is_number()) return std::nullopt;
        v[i] = box[i].get<float>();
        if (!std::isfinite(v[i])) return std::nullopt;
    }
    return engine::Rect2(v[0], v[1], v[2], v[3]);
}

}  // namespace dunedig
