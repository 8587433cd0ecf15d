#include "game/MapProgress.h"

#include "framework/services/Analytics.h"
#include "game/PawnPosition.h"
#include "game/ProgressFile.h"

namespace dunedig {

bool rebuildFromPawnPosition(SiteList& sites, int pawnPosition)
{
    for (auto& site : sites) site.setFound(site.getOrder() < pawnPosition);
    // The pawn only knows how many finds were made, not which: the old bytes may
    // still tell, so they are kept before being replaced.
    ProgressFile::setAside();
    return ProgressFile::write(sites);
}

MapProgress prepareMapProgress(std::string_view siteListAsset)
{
    MapProgress progress;
    progress.sites = loadPositions(siteListAsset);

    if (!ProgressFile::exists()) {
        ProgressFile::create(progress.sites);
        storePawnPosition(0);
    }
    progress.pawnPosition = readPawnPosition();

    if (!ProgressFile::load(progress.sites)) {
        rebuildFromPawnPosition(progress.sites, progress.pawnPosition);
        Analytics::logEvent("Error", "Map", "Read found file error");
    }

    int found = countFound(progress.sites);
    if (found != progress.pawnPosition) {
        progress.pawnPosition = found;
        storePawnPosition(found);
        Analytics::logEvent("Error", "Map", "Pos pedina uncorrected");
    }
    return progress;
}

}  // namespace dunedig
