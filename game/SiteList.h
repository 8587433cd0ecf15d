#pragma once
// The expedition's sites, read from the read-only asset "MapPositions.xml".

#include <string_view>
#include <vector>

#include "game/MapPositionObj.h"

namespace dunedig {

/// Owns its records; a record lives as long as the list and keeps its address
/// while the list is not resized.
using SiteList = std::vector<MapPositionObj>;

/// The asset holding the site list, found through the asset search paths.
inline constexpr std::string_view kSiteListAsset = "MapPositions.xml";

/// Every "positions/key" element in file order; an absent attribute or element
/// reads as 0. Empty when the asset is missing or not well-formed XML.
SiteList readSiteList(std::string_view assetName = kSiteListAsset);

/// The same from the bytes of such a file.
SiteList parseSiteList(std::string_view xml);

/// Ascending by order; sites of equal order keep their relative order.
void sortSitesByOrder(SiteList& sites);

/// The site list as the map uses it: read, then sorted by order.
SiteList loadPositions(std::string_view assetName = kSiteListAsset);

/// The first site with `key`, or null. The pointer lives as long as the list is not resized.
const MapPositionObj* findSite(const SiteList& sites, int key);

/// How many sites have their find completed.
int countFound(const SiteList& sites);

}  // namespace dunedig
