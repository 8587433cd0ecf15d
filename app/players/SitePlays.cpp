// The plays of a site's first pages: breaking the stones over the entrance, digging out
// the trenches that hold a find, and rubbing every piece with each cleaning tool; each
// page then leads on by what it shows last (the entrance itself, the prize button).
#include <cmath>
#include <vector>

#include "app/players/PagePlay.h"

namespace dunedig {

namespace {

// The pickaxe swings for 0.3 s and takes no tap meanwhile: one tap every 0.4 s.
constexpr double kPickaxeSeconds = 0.4;
// After a tap on a prize or the entrance the next page is on its way; a tap that met
// nothing (it came a little early) is tried again after this.
constexpr double kRetrySeconds = 2.0;

void tapEvery(TouchPlan& hand, engine::Point2 at, double period)
{
    hand.tap(at);
    hand.wait(period - TouchPlan::kTapSeconds);
}

// Breaks the blocks the page says cover the hole, one tap every swing; once none does,
// taps the hole itself until the entrance leads on. A page that tells no covers gets its
// hole's core tapped all over: its middle, corners and edge middles in turn.
class EntrancePlay : public PagePlay {
public:
    std::string next(const PlayTurn& turn) override
    {
        const nlohmann::json layout = turn.page.value("layout", nlohmann::json::object());
        const auto hole = boxOf(layout, "hole");
        if (!hole) return "the entrance's hole";
        const nlohmann::json cover = layout.value("cover", nlohmann::json());
        ++taps_;
        if (cover.is_array() && !cover.empty()) {
            const auto block = boxFrom(cover[taps_ % cover.size()]);
            tapEvery(turn.hand, block ? middleOf(*block) : middleOf(*hole), kPickaxeSeconds);
            return "the blocks over the hole to break (" + std::to_string(cover.size()) + " left)";
        }
        if (cover.is_array()) {
            tapEvery(turn.hand, middleOf(*hole), kPickaxeSeconds);
            return "the entrance to open";
        }
        const float dx = hole->size.width / 4.f - 1.f;
        const float dy = hole->size.height / 4.f - 1.f;
        static constexpr float kAround[9][2] = {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        const float* step = kAround[taps_ % 9];
        tapEvery(turn.hand, {hole->getMidX() + step[0] * dx, hole->getMidY() + step[1] * dy}, kPickaxeSeconds);
        return "the entrance to open (" + std::to_string(taps_) + " taps on its hole)";
    }

private:
    int taps_ = 0;
};

// Taps the first trench with a find that is not dug out yet (a trench made before it may
// lie over its middle and give way first), then the prize once it has grown.
class DigPlay : public PagePlay {
public:
    std::string next(const PlayTurn& turn) override
    {
        const nlohmann::json layout = turn.page.value("layout", nlohmann::json::object());
        const nlohmann::json trenches = layout.value("trenches", nlohmann::json::array());
        for (std::size_t j = 0; j < trenches.size(); ++j) {
            if (!trenches[j].value("find", false) || trenches[j].value("dug", false)) continue;
            const auto box = boxOf(trenches[j], "rect");
            if (!box) return "trench " + std::to_string(j) + " to show";
            tapEvery(turn.hand, middleOf(*box), kPickaxeSeconds);
            return "trench " + std::to_string(j) + " to be dug out";
        }
        const auto prize = boxOf(layout, "prize");
        if (!layout.value("prizeShown", false) || !prize) return "the prize button after the last find";
        tapEvery(turn.hand, middleOf(*prize), kRetrySeconds);
        return "the prize button to lead to the cleaning page";
    }
};

// One finger rubs the first piece that still carries the stain of the tool in use, in
// small circles for a little longer than six strokes take, then lifts; the next tool
// flies in by itself once the finger is up.
class CleanPlay : public PagePlay {
public:
    std::string next(const PlayTurn& turn) override
    {
        const nlohmann::json layout = turn.page.value("layout", nlohmann::json::object());
        const auto prize = boxOf(layout, "prize");
        if (layout.value("prizeShown", false) && prize) {
            tapEvery(turn.hand, middleOf(*prize), kRetrySeconds);
            return "the prize button to lead to the puzzle page";
        }
        const int tool = layout.value("tool", 0);
        if (tool == 0) return "the next tool, or the prize button";
        const nlohmann::json pieces = layout.value("pieces", nlohmann::json::array());
        const nlohmann::json stained = layout.value("stained", nlohmann::json::array());
        for (std::size_t i = 0; i < pieces.size() && i < stained.size(); ++i) {
            if (!stained[i].is_boolean() || !stained[i].get<bool>()) continue;
            const auto piece = boxFrom(pieces[i]);
            if (!piece) continue;
            rub(turn.hand, *piece);
            return "piece " + std::to_string(i) + " to lose the stain of tool " + std::to_string(tool);
        }
        return "tool " + std::to_string(tool) + " to finish";
    }

private:
    static void rub(TouchPlan& hand, const engine::Rect2& piece)
    {
        // Six strokes, each after the 0.3 s fade of the one before, and some to spare.
        constexpr double kSeconds = 2.2;
        constexpr int kFramesPerTurn = 24;
        const float radius = 0.15f * std::min(piece.size.width, piece.size.height);
        const int frames = static_cast<int>(kSeconds / TouchPlan::kMoveSeconds);
        std::vector<engine::Point2> path;
        for (int f = 0; f <= frames; ++f) {
            const float angle = 2.f * static_cast<float>(M_PI) * static_cast<float>(f) / kFramesPerTurn;
            path.push_back({piece.getMidX() + radius * std::cos(angle), piece.getMidY() + radius * std::sin(angle)});
        }
        // One frame from point to point: the circumference per turn at the frame rate.
        const float speed = 2.f * static_cast<float>(M_PI) * radius / (kFramesPerTurn * TouchPlan::kMoveSeconds);
        hand.drag(path, speed);
    }
};

}  // namespace

std::unique_ptr<PagePlay> makeEntrancePlay() { return std::make_unique<EntrancePlay>(); }
std::unique_ptr<PagePlay> makeDigPlay() { return std::make_unique<DigPlay>(); }
std::unique_ptr<PagePlay> makeCleanPlay() { return std::make_unique<CleanPlay>(); }

}  // namespace dunedig
