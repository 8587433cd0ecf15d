#pragma once
// What the players know of the game: the page on screen, as the page base describes it,
// and when it came. They aim only from that description, as a person aims at what shows.

#include <string>

#include <nlohmann/json.hpp>

namespace dunedig {

class VORLA_PageLayer;

class RunningPage {
public:
    /// Looks at the running scene at game time `now`. True when the page there is another
    /// one than at the last look (a page that has just come, or none after a page).
    bool look(double now);

    /// The page on screen; null while none is (the splash, a transition between scenes).
    VORLA_PageLayer* page() const { return page_; }
    /// Its class name ("MapPageLayer"), or "" without a page.
    const std::string& name() const { return name_; }
    /// Its description now (see VORLA_PageLayer::describe); null without a page.
    nlohmann::json describe() const;
    /// Game time when it came, and how many pages came before it in this run.
    double since() const { return since_; }
    int number() const { return number_; }
    /// Touches and keys reach the pages (no curtains are moving).
    static bool inputOn();

private:
    VORLA_PageLayer* page_ = nullptr;  // owned by the scene; only compared and read while it runs
    const void* scene_ = nullptr;
    std::string name_;
    double since_ = 0.0;
    int number_ = 0;
};

}  // namespace dunedig
