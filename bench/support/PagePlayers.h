#pragma once
// Each page of the game opened on its own and played as a child would play it, for the
// frame benchmarks: the map flicked, trenches dug while a creature crosses, a piece rubbed
// with the compressor, the find washed with the sponge, the notebook's text scrolled...

#include <functional>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"

namespace benchsupport {

struct PagePlayer {
    /// The name printed with the page's figures ("menu", "dig").
    std::string name;
    /// Opens the page (replacing whatever runs) and lets it settle; false when it cannot.
    std::function<bool(BenchGame&)> open;
    /// Called before each timed frame, with the frame's number from 0: touches and the like.
    std::function<void(BenchGame&, int)> play;
};

/// Every page, in the order a player meets them: splash, menu, gate, parents' page, map,
/// the four entrances, dig, cleaning, puzzle (the sponge washing), notebook.
std::vector<PagePlayer> allPagePlayers();

/// Replaces the running scene by the catalogue's page of `sceneType` (curtains off) and lets
/// it enter; false when the catalogue has no such page.
bool openCataloguePage(BenchGame& game, int sceneType);

}  // namespace benchsupport
