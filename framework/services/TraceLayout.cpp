#include "framework/services/TraceLayout.h"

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

}  // namespace dunedig
