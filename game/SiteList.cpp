#include "game/SiteList.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/FileUtils.h"

namespace dunedig {

SiteList readSiteList(std::string_view assetName)
{
    return parseSiteList(engine::FileUtils::getInstance().getStringFromFile(assetName));
}

SiteList parseSiteList(std::string_view xml)
{
    SiteList sites;
    if (xml.empty()) return sites;
    pugi::xml_document doc;
    // A damaged list yields no sites rather than some of them in a wrong order.
    if (!doc.load_buffer(xml.data(), xml.size())) return sites;
    for (pugi::xml_node key : doc.child("positions").children("key")) {
        sites.emplace_back(key.attribute("id").as_int(0), key.child("order").text().as_int(0),
                           key.child("xValue").text().as_int(0), key.child("yValue").text().as_int(0));
    }
    return sites;
}

void sortSitesByOrder(SiteList& sites)
{
    // Stable, as the neighbour-exchange sort that only swaps a strictly greater
    // order would be, without its quadratic cost on a long list.
    std::stable_sort(sites.begin(), sites.end(),
                     [](const MapPositionObj& a, const MapPositionObj& b) { return a.getOrder() < b.getOrder(); });
}

SiteList loadPositions(std::string_view assetName)
{
    SiteList sites = readSiteList(assetName);
    sortSitesByOrder(sites);
    return sites;
}

const MapPositionObj* findSite(const SiteList& sites, int key)
{
    for (const auto& site : sites) {
        if (site.getKey() == key) return &site;
    }
    return nullptr;
}

int countFound(const SiteList& sites)
{
    return static_cast<int>(std::count_if(sites.begin(), sites.end(), [](const MapPositionObj& s) { return s.getFound(); }));
}

}  // namespace dunedig
