/*
 * Picks the play for a page and turns boxes of its description into rectangles to aim at, giving
 * an empty result where a box is missing or has no area.
 */
#include "app/players/PagePlay.h"

#include "framework/services/TraceLayout.h"

namespace dunedig {

std::optional<engine::Rect2> boxFrom(const nlohmann::json& box)
{
    std::optional<engine::Rect2> rect = rectFromTrace(box);
    if (!rect || rect->size.width <= 0.f || rect->size.height <= 0.f) return std::nullopt;
    return rect;
}

std::optional<engine::Rect2> boxOf(const nlohmann::json& layout, const char* key)
{
    if (!layout.is_object() || !layout.contains(key)) return std::nullopt;
    return boxFrom(layout[key]);
}

bool insideWindow(engine::Point2 at, engine::Size2 window, float margin)
{
    return at.x >= margin && at.y >= margin && at.x <= window.width - margin && at.y <= window.height - margin;
}

std::unique_ptr<PagePlay> playForPage(const std::string& name, const nlohmann::json& page)
{
    // `page` must be a JSON object: value() throws on any other kind, null included.
    const nlohmann::json layout = page.value("layout", nlohmann::json::object());
    if (name == "GameSelectorPageLayer") return makeMenuPlay();
    if (name == "MapPageLayer") return makeMapPlay();
    // Tested ahead of the names below, so a dig, clean or bones page whose layout has a hole gets
    // the entrance play.
    if (layout.contains("hole")) return makeEntrancePlay();
    if (name == "DigPageLayer") return makeDigPlay();
    if (name == "CleanPageLayer") return makeCleanPlay();
    if (name == "BonesPageLayer") return makePuzzlePlay();
    return nullptr;
}

}  // namespace dunedig
