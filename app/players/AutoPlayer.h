#pragma once
// The built-in player of --autoplay: it plays the expedition as a child would, through
// touches alone (TouchPlan), aiming at what each page describes of itself (RunningPage,
// PagePlay): the obelisk of the main menu, then for every site in turn its trench on the
// map, the entrance, the dig, the cleaning and the puzzle page, the notebook and back to
// the map, until every site is found (or the sites it was asked for). A page it cannot get
// through within kPageBudgetSeconds of game time ends the run, naming the page and what
// the player was waiting for.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/players/PagePlay.h"
#include "app/players/RunningPage.h"
#include "app/players/TouchPlan.h"
#include "engine/platform/InputDriver.h"
#include "framework/base/LiveObjects.h"

namespace dunedig {

class AutoPlayer : public engine::InputDriver {
public:
    /// Game time a page may take before the player gives up on it.
    static constexpr double kPageBudgetSeconds = 600.0;
    /// The fastest a finger moves, in window heights a second.
    static constexpr float kFingerSpeedShare = 1.2f;

    struct Settings {
        engine::Size2 window;
        std::optional<int> sites;  // stop once this many sites are found in this run
        std::string shotsDir;      // a picture of every page it passes; empty for none
        double pageBudget = kPageBudgetSeconds;
    };

    explicit AutoPlayer(Settings settings);

    void afterFrame(double gameTime) override;

    /// The run ended: the sites are found, or a page held the player up.
    bool done() const { return done_; }
    /// 0, or 1 once a page held it up.
    int exitStatus() const { return failure_.empty() ? 0 : 1; }
    /// What held it up ("DigPageLayer did not lead on ..."); empty when nothing did.
    const std::string& failure() const { return failure_; }
    /// One line: the sites found, the game time and the taps.
    std::string summary() const;
    /// Each site found in this run with the game time from leaving the map for it to the
    /// map again, in order.
    const std::vector<std::pair<int, double>>& siteTimes() const { return siteTimes_; }
    /// The live objects when the run ended (on its last page).
    const LiveObjects& liveAtEnd() const { return liveAtEnd_; }
    long taps() const { return hand_.touches(); }

private:
    void newPage(double now);
    /// On the map: notes the sites found since the last visit; true when the player is done.
    bool onMap(const nlohmann::json& page, double now);
    void shoot(const std::string& name);
    void finish(double now, std::string failure);

    Settings settings_;
    TouchPlan hand_;
    RunningPage watch_;
    std::unique_ptr<PagePlay> play_;
    std::string waitingFor_ = "the first page";
    double inputOnSince_ = -1.0;
    bool looked_ = false;  // the page has been looked at since its curtains opened
    int shots_ = 0;

    std::vector<int> found_;  // keys of the sites found at the last look at the map
    int totalSites_ = 0;
    std::optional<int> foundAtStart_;
    double leftMapAt_ = 0.0;
    std::vector<std::pair<int, double>> siteTimes_;

    bool done_ = false;
    double endTime_ = 0.0;
    double lastTime_ = 0.0;
    std::string failure_;
    LiveObjects liveAtEnd_;
};

}  // namespace dunedig
