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

/// The map's start sequence. Loads the site list; without one (missing, empty, damaged)
/// nothing is read or stored and the map has no sites, reporting ("Error", "Map", "Read
/// site list error"). Then the progress file: a missing one is created (and the pawn put
/// back to 0); a damaged one is set aside and rebuilt from the pawn position; one that
/// lacks a site's entry or doubles it is rewritten with one entry per site, its finds kept
/// and the missing sites taken from the pawn; one that cannot be read at all (a folder in
/// its place) is left alone and the map shows the pawn's progress without storing any.
/// Each repair reports ("Error", "Map", "Read found file error"). Last the pawn is pulled to
/// the number of found sites, reporting ("Error", "Map", "Pos pedina uncorrected"); it is
/// stored only when the file matches what the map shows.
MapProgress prepareMapProgress(std::string_view siteListAsset = kSiteListAsset);

/// Marks found exactly the sites of order below `pawnPosition` and writes the
/// progress file from them. False when the file could not be written (the flags are set anyway).
bool rebuildFromPawnPosition(SiteList& sites, int pawnPosition);

}  // namespace dunedig
