#pragma once
// How the built-in player gets through one kind of page. The player asks its page's play
// for the next gestures whenever its hand is free and the page takes input; the play reads
// the page's description as it stands (the boxes a person would aim at, what the page
// shows done) and answers with what it is waiting for, which names the hold-up when a
// page never leads on.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/players/TouchPlan.h"
#include "engine/base/Geometry.h"

namespace dunedig {

/// What a play is given each time it is asked.
struct PlayTurn {
    const nlohmann::json& page;  // the page's description now
    TouchPlan& hand;
    double now;                  // game time
    engine::Size2 window;
};

class PagePlay {
public:
    virtual ~PagePlay() = default;
    /// Queues the next gestures on the hand, or none while the page is not ready yet.
    /// Returns what it waits for now, such as "trench 3 to be dug out".
    virtual std::string next(const PlayTurn& turn) = 0;
    /// A picture the play asks for besides the one of each page ("notebook"); empty for none.
    /// Asking clears it.
    std::string takeShotRequest() { return std::exchange(shot_, std::string()); }

protected:
    void requestShot(std::string name) { shot_ = std::move(name); }

private:
    std::string shot_;
};

/// The play for the page called `name` with description `page`; null for a page the
/// player has no way through.
std::unique_ptr<PagePlay> playForPage(const std::string& name, const nlohmann::json& page);

/// The play of each page, made by playForPage.
std::unique_ptr<PagePlay> makeMenuPlay();
std::unique_ptr<PagePlay> makeMapPlay();
std::unique_ptr<PagePlay> makeEntrancePlay();
std::unique_ptr<PagePlay> makeDigPlay();
std::unique_ptr<PagePlay> makeCleanPlay();
std::unique_ptr<PagePlay> makePuzzlePlay();

// --- aiming -------------------------------------------------------------------------------
/// The box a description gives as `box`, when it is one with a size.
std::optional<engine::Rect2> boxFrom(const nlohmann::json& box);
/// boxFrom(layout[key]); empty when `layout` has no such key.
std::optional<engine::Rect2> boxOf(const nlohmann::json& layout, const char* key);
inline engine::Point2 middleOf(const engine::Rect2& box) { return {box.getMidX(), box.getMidY()}; }
/// `at` lies inside the window, at least `margin` pixels from every edge.
bool insideWindow(engine::Point2 at, engine::Size2 window, float margin);

}  // namespace dunedig
