#pragma once
// Rectangles for the "layout" objects of the trace's page lines: where a player or a
// bot must aim, as [x, y, w, h] in window pixels with y up (the coordinates --script
// takes), so a scripted tap at the middle of a rectangle lands on what it names.

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace dunedig {

/// The window-space box that `node`'s content covers now (its whole transform chain
/// applied, the axis-aligned bounds when it is rotated).
engine::Rect2 windowRect(const engine::Node& node);

/// `rect` as the trace writes it: [x, y, w, h].
nlohmann::json traceRect(const engine::Rect2& rect);
/// traceRect(windowRect(node)).
nlohmann::json traceRect(const engine::Node& node);

/// The rectangle a trace box [x, y, w, h] names; empty for null, or anything else that is
/// not four finite numbers.
std::optional<engine::Rect2> rectFromTrace(const nlohmann::json& box);

}  // namespace dunedig
