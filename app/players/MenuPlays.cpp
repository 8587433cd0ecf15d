// The main menu's play: the obelisk, and "no" whenever the quit box shows.
#include "app/players/PagePlay.h"

namespace dunedig {

namespace {

// A tap that led nowhere (it met the curtains of a page still opening) is tried again after this.
constexpr double kRetrySeconds = 3.0;

class MenuPlay : public PagePlay {
public:
    std::string next(const PlayTurn& turn) override
    {
        const nlohmann::json layout = turn.page.value("layout", nlohmann::json::object());
        if (layout.value("quitBox", nlohmann::json()).is_object()) {
            if (auto no = boxOf(layout["quitBox"], "no")) turn.hand.tap(middleOf(*no));
            return "the quit box to close";
        }
        const auto obelisk = boxOf(layout, "obelisk");
        if (!obelisk) return "the obelisk";
        if (turn.now - lastTap_ >= kRetrySeconds) {
            turn.hand.tap(middleOf(*obelisk));
            lastTap_ = turn.now;
        }
        return "the obelisk to lead to the map";
    }

private:
    double lastTap_ = -kRetrySeconds;
};

}  // namespace

std::unique_ptr<PagePlay> makeMenuPlay() { return std::make_unique<MenuPlay>(); }

}  // namespace dunedig
