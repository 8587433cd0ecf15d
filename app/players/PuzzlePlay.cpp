// The puzzle page's play: every piece pulled sideways out of the strip and carried onto
// its place (the strip swiped when the next piece's icon is out of sight), the find
// washed with the sponge row by row, the notebook read and closed, and the back button.
#include <algorithm>
#include <vector>

#include "app/players/PagePlay.h"

namespace dunedig {

namespace {

// A tap on the back button that met nothing is tried again after this.
constexpr double kRetrySeconds = 2.5;
// The page checks the dirt once a second.
constexpr double kCleanCheckSeconds = 1.2;
// The sponge's rows, as a share of the window height: half a cell of dirt apart.
constexpr float kRowShare = 0.05f;
// The notebook opens 5 s after the find is clean; a notebook not closed this long after
// (its slide-in included) is taken as one that could not open.
constexpr double kNotebookWaitSeconds = 12.0;

class PuzzlePlay : public PagePlay {
public:
    std::string next(const PlayTurn& turn) override
    {
        const nlohmann::json layout = turn.page.value("layout", nlohmann::json::object());
        if (layout.value("notebook", nlohmann::json()).is_object()) return closeNotebook(turn, layout["notebook"]);
        if (layout.value("clean", false)) {
            if (cleanSince_ < 0.0) cleanSince_ = turn.now;
            // A notebook that cannot open (its picture is missing) keeps no one on the page.
            if (!notebookClosed_ && turn.now - cleanSince_ < kNotebookWaitSeconds) return "the notebook to open";
            const auto back = boxOf(layout, "back");
            if (!back) return "the back button";
            if (turn.now - lastBackTap_ >= kRetrySeconds) {
                turn.hand.tap(middleOf(*back));
                lastBackTap_ = turn.now;
            }
            return "the back button to lead to the map";
        }
        if (layout.value("washing", false)) return wash(turn, layout);
        return placeNextPiece(turn, layout);
    }

private:
    std::string closeNotebook(const PlayTurn& turn, const nlohmann::json& notebook)
    {
        const auto close = boxOf(notebook, "close");
        if (!close) return "the notebook's close button";
        if (!notebookSeen_) {
            notebookSeen_ = true;
            requestShot("notebook");
            turn.hand.wait(1.5);  // a moment to read it
            return "the notebook to be read";
        }
        turn.hand.tap(middleOf(*close));
        turn.hand.wait(1.0);
        notebookClosed_ = true;
        return "the notebook to close";
    }

    std::string wash(const PlayTurn& turn, const nlohmann::json& layout)
    {
        const auto outline = boxOf(layout, "outline");
        if (!outline) return "the find's outline";
        // One finger over the whole outline in rows, there and back.
        const float row = kRowShare * turn.window.height;
        std::vector<engine::Point2> path;
        bool rightwards = true;
        for (float y = outline->getMinY() + row / 2.f; y < outline->getMaxY(); y += row) {
            const float from = rightwards ? outline->getMinX() + 1.f : outline->getMaxX() - 1.f;
            const float to = rightwards ? outline->getMaxX() - 1.f : outline->getMinX() + 1.f;
            path.push_back({from, y});
            path.push_back({to, y});
            rightwards = !rightwards;
        }
        turn.hand.drag(path, turn.hand.fingerSpeed());
        turn.hand.wait(kCleanCheckSeconds);
        return "the find to be washed clean (" + std::to_string(++washes_) + " passes)";
    }

    std::string placeNextPiece(const PlayTurn& turn, const nlohmann::json& layout)
    {
        const auto strip = boxOf(layout, "strip");
        if (!strip) return "the strip of pieces";
        const nlohmann::json targets = layout.value("targets", nlohmann::json::array());
        const nlohmann::json icons = layout.value("icons", nlohmann::json::array());
        const nlohmann::json* hidden = nullptr;  // the first waiting icon out of sight
        for (const nlohmann::json& icon : icons) {
            if (icon.value("locked", true)) continue;
            const auto box = boxOf(icon, "rect");
            const auto target = std::find_if(targets.begin(), targets.end(), [&](const nlohmann::json& t) {
                return t.value("piece", -1) == icon.value("piece", -2);
            });
            if (!box || target == targets.end()) continue;
            const engine::Point2 at = middleOf(*box);
            const float half = box->size.height / 2.f;
            if (at.y < half || at.y > turn.window.height - half || !strip->containsPoint(at)) {
                if (!hidden) hidden = &icon;
                continue;
            }
            const engine::Point2 place{target->value("x", 0.f), target->value("y", 0.f)};
            // Sideways out of the strip first, or the strip takes the finger for a scroll.
            turn.hand.drag({at, {at.x - 10.f, at.y}, {at.x - 20.f, at.y}, place}, turn.hand.fingerSpeed());
            turn.hand.wait(0.5);
            return "piece " + std::to_string(icon.value("piece", 0)) + " to snap into place";
        }
        if (!hidden) return "a piece to place, or the sponge";
        // A swipe along the strip brings the icons beyond the window's edge into sight.
        const auto box = boxOf(*hidden, "rect");
        const bool below = box && box->getMidY() < strip->getMidY();
        const float x = strip->getMidX();
        const float lower = strip->getMinY() + 0.25f * strip->size.height;
        const float upper = strip->getMinY() + 0.75f * strip->size.height;
        turn.hand.drag({{x, below ? lower : upper}, {x, below ? upper : lower}}, turn.hand.fingerSpeed() / 2.f);
        turn.hand.wait(1.0);
        return "piece " + std::to_string(hidden->value("piece", 0)) + " to come into sight";
    }

    int washes_ = 0;
    double cleanSince_ = -1.0;
    bool notebookSeen_ = false;
    bool notebookClosed_ = false;
    double lastBackTap_ = -kRetrySeconds;
};

}  // namespace

std::unique_ptr<PagePlay> makePuzzlePlay() { return std::make_unique<PuzzlePlay>(); }

}  // namespace dunedig
