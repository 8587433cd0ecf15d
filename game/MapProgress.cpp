#include "game/MapProgress.h"

#include "framework/services/Analytics.h"
#include "game/PawnPosition.h"
#include "game/ProgressFile.h"

namespace dunedig {

namespace {

void reportRepair() { Analytics::logEvent("Error", "Map", "Read found file error"); }

/// Sites without an entry of their own take their flag from the pawn, which counts the
/// finds in order. Returns the finds of keys that name no site, to be kept: they may be
/// finds of a longer site list.
std::vector<ProgressEntry> fillFromPawn(SiteList& sites, const std::vector<ProgressEntry>& entries, int pawnPosition)
{
    for (auto& site : sites) {
        bool listed = false;
        for (const ProgressEntry& entry : entries) listed = listed || entry.key == site.getKey();
        if (!listed) site.setFound(site.getOrder() < pawnPosition);
    }
    std::vector<ProgressEntry> others;
    for (const ProgressEntry& entry : entries) {
        if (entry.found && !findSite(sites, entry.key)) others.push_back(entry);
    }
    return others;
}

}  // namespace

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
    progress.pawnPosition = readPawnPosition();
    if (progress.sites.empty()) {
        // Nothing to hold the progress against: whatever is stored stays as it is.
        Analytics::logEvent("Error", "Map", "Read site list error");
        return progress;
    }

    // False once the file could not be brought in line with what the map shows: then
    // nothing derived from it is stored either.
    bool stored = true;
    const ProgressRead file = ProgressFile::read();
    switch (file.state) {
    case ProgressRead::State::Missing:
        // A first start, or the parents' reset: every site open to be found again.
        stored = ProgressFile::create(progress.sites);
        if (stored) {
            storePawnPosition(0);
            progress.pawnPosition = 0;
        }
        break;
    case ProgressRead::State::Inaccessible:
        // Not ours to replace: it may hold the finds. Shown from the pawn, stored nowhere.
        for (auto& site : progress.sites) site.setFound(site.getOrder() < progress.pawnPosition);
        stored = false;
        reportRepair();
        break;
    case ProgressRead::State::Damaged:
        stored = rebuildFromPawnPosition(progress.sites, progress.pawnPosition);
        reportRepair();
        break;
    case ProgressRead::State::Parsed:
        if (!ProgressFile::applyEntries(progress.sites, file.entries)) {
            // Entries missing or doubled: one per site again, keeping every find it holds.
            const std::vector<ProgressEntry> others = fillFromPawn(progress.sites, file.entries, progress.pawnPosition);
            ProgressFile::setAside();
            stored = ProgressFile::write(progress.sites, others);
            reportRepair();
        }
        break;
    }

    const int found = countFound(progress.sites);
    if (found != progress.pawnPosition) {
        progress.pawnPosition = found;
        if (stored) storePawnPosition(found);
        Analytics::logEvent("Error", "Map", "Pos pedina uncorrected");
    }
    return progress;
}

}  // namespace dunedig
