// The plays of the pages around the sites: the main menu's obelisk, and the stand-in
// pages that wait for a site page still to come.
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

// A stand-in leads on through its forward button, or is completed and left by its back button.
class StandInPlay : public PagePlay {
public:
    std::string next(const PlayTurn& turn) override
    {
        const nlohmann::json layout = turn.page.value("layout", nlohmann::json::object());
        if (turn.now - lastTap_ < kRetrySeconds) return "the stand-in page to lead on";
        lastTap_ = turn.now;
        if (auto forward = boxOf(layout, "forward")) {
            turn.hand.tap(middleOf(*forward));
        } else if (auto complete = boxOf(layout, "complete"); complete && !completed_) {
            turn.hand.tap(middleOf(*complete));
            completed_ = true;
            lastTap_ = -kRetrySeconds;  // straight on to the back button
            turn.hand.wait(1.0);
        } else if (auto back = boxOf(layout, "back")) {
            turn.hand.tap(middleOf(*back));
        } else {
            return "a button on the stand-in page";
        }
        return "the stand-in page to lead on";
    }

private:
    double lastTap_ = -kRetrySeconds;
    bool completed_ = false;
};

}  // namespace

std::unique_ptr<PagePlay> makeMenuPlay() { return std::make_unique<MenuPlay>(); }
std::unique_ptr<PagePlay> makeStandInPlay() { return std::make_unique<StandInPlay>(); }

}  // namespace dunedig
