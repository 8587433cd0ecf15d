// The map's play: the trench of the next site to find (the first open one not found yet),
// tapped once the map has come to rest with it on screen clear of the back button; a map
// that rests with it out of sight is dragged until it shows.
#include <algorithm>
#include <cmath>

#include "app/players/PagePlay.h"

namespace dunedig {

namespace {

// The map glides to the pawn after it opens: a trench that has kept its place this long is where it stays.
constexpr double kSettleSeconds = 0.4;
// After a tap the site's page is on its way; a tap that met nothing is tried again after this.
constexpr double kRetrySeconds = 3.0;
// A trench within this share of the height from an edge is too near it to tap.
constexpr float kEdgeShare = 0.06f;

class MapPlay : public PagePlay {
public:
    std::string next(const PlayTurn& turn) override
    {
        const nlohmann::json layout = turn.page.value("layout", nlohmann::json::object());
        const nlohmann::json trenches = layout.value("trenches", nlohmann::json::array());
        const nlohmann::json* target = nullptr;
        for (const nlohmann::json& trench : trenches) {
            if (trench.value("open", false) && !trench.value("found", false)) {
                target = &trench;
                break;
            }
        }
        if (!target) return "an open site on the map";
        const std::string site = "site " + std::to_string(target->value("site", 0));
        const auto box = boxOf(*target, "rect");
        if (!box) return "the trench of " + site + " to show";

        const engine::Point2 at = middleOf(*box);
        if (std::hypot(at.x - lastPlace_.x, at.y - lastPlace_.y) > 0.5f) {
            lastPlace_ = at;
            stillSince_ = turn.now;
        }
        if (turn.now - stillSince_ < kSettleSeconds) return "the map to come to rest";

        const float margin = kEdgeShare * turn.window.height;
        const auto back = boxOf(layout, "back");
        if (!insideWindow(at, turn.window, margin) || (back && back->containsPoint(at))) {
            // Drag the map by the distance that brings the trench to the middle, within the window.
            const engine::Point2 centre{turn.window.width / 2.f, turn.window.height / 2.f};
            const float reach = 0.4f * std::min(turn.window.width, turn.window.height);
            engine::Point2 shift{centre.x - at.x, centre.y - at.y};
            const float length = std::hypot(shift.x, shift.y);
            if (length > reach) shift = {shift.x * reach / length, shift.y * reach / length};
            turn.hand.drag({{centre.x - shift.x / 2.f, centre.y - shift.y / 2.f},
                            {centre.x + shift.x / 2.f, centre.y + shift.y / 2.f}},
                           turn.hand.fingerSpeed() / 2.f);
            turn.hand.wait(0.5);
            return "the trench of " + site + " to come on screen";
        }
        if (turn.now - lastTap_ >= kRetrySeconds) {
            turn.hand.tap(at);
            lastTap_ = turn.now;
        }
        return "the trench of " + site + " to open its site";
    }

private:
    engine::Point2 lastPlace_{-1e9f, -1e9f};
    double stillSince_ = 0.0;
    double lastTap_ = -kRetrySeconds;
};

}  // namespace

std::unique_ptr<PagePlay> makeMapPlay() { return std::make_unique<MapPlay>(); }

}  // namespace dunedig
