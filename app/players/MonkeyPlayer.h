#pragma once
// The player of --monkey: a given number of seeded random input events over whatever
// page shows, at a child's pace (TouchPlan): taps, drags, two-finger pinches, holds, the
// back key and now and then the menu key. Like a child whose parent stands by, it never
// confirms the main menu's quit box: a gesture that would land on its "yes" goes elsewhere.

#include <map>
#include <optional>
#include <string>

#include "app/players/RunningPage.h"
#include "app/players/TouchPlan.h"
#include "engine/core/Random.h"
#include "engine/platform/InputDriver.h"
#include "framework/base/LiveObjects.h"

namespace dunedig {

class MonkeyPlayer : public engine::InputDriver {
public:
    /// The fastest a finger moves, in window heights a second.
    static constexpr float kFingerSpeedShare = 1.5f;

    /// `events` gestures and keys, drawn from a stream seeded with `seed`.
    MonkeyPlayer(engine::Size2 window, long events, uint64_t seed);

    void afterFrame(double gameTime) override;

    /// Every event was sent and the last one has ended.
    bool done() const { return done_; }
    long eventsSent() const { return sent_; }
    /// Pages that came, by name, with how often each came.
    const std::map<std::string, int>& pagesVisited() const { return visited_; }
    /// One line: the events sent, the game time, the pages visited.
    std::string summary() const;
    const LiveObjects& liveAtEnd() const { return liveAtEnd_; }

private:
    /// The quit box's "yes", widened by a margin, while the box shows.
    std::optional<engine::Rect2> quitYes() const;
    void sendOne();
    engine::Point2 anywhere();
    /// A point clear of `avoid`, drawn afresh while it is not.
    engine::Point2 safePoint();
    bool safe(engine::Point2 at) const { return !avoid_ || !avoid_->containsPoint(at); }

    engine::Size2 window_;
    long events_;
    long sent_ = 0;
    engine::RandomStream random_;
    TouchPlan hand_;
    RunningPage watch_;
    std::map<std::string, int> visited_;
    std::optional<engine::Rect2> avoid_;
    bool done_ = false;
    double lastTime_ = 0.0;
    LiveObjects liveAtEnd_;
};

}  // namespace dunedig
