#pragma once
// What the map page reads from the progress store when it starts: the sites
// with their found flags and the pawn position, after repairing whatever of
// the two is missing, damaged or out of step.

#include <string_view>

#include "game/SiteList.h"

namespace dunedig {

struct MapProgress {
    /// Sorted by order, each with its found flag.
    SiteList sites;
    /// Equal to the number of found sites once prepared.
    int pawnPosition = 0;
};

/// The map's start sequence: loads the site list; creates a missing progress
/// file (and puts the pawn back to 0); rebuilds a file that is unreadable or
/// has a different number of entries from the pawn position, keeping a copy of
/// the old bytes beside it and reporting ("Error", "Map", "Read found file error");
/// then pulls the pawn to the number of found sites, reporting
/// ("Error", "Map", "Pos pedina uncorrected") when it had to move.
MapProgress prepareMapProgress(std::string_view siteListAsset = kSiteListAsset);

/// Marks found exactly the sites of order below `pawnPosition` and writes the
/// progress file from them. False when the file could not be written (the flags are set anyway).
bool rebuildFromPawnPosition(SiteList& sites, int pawnPosition);

}  // namespace dunedig
