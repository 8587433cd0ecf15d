// The site list "MapPositions.xml", read and ordered as the map does.

#include <algorithm>

#include "fuzz/support/FuzzInput.h"
#include "game/SiteList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dunedig::SiteList sites = dunedig::parseSiteList(fuzzsupport::asText(data, size));
    const size_t count = sites.size();
    dunedig::sortSitesByOrder(sites);
    FUZZ_CHECK(sites.size() == count);
    FUZZ_CHECK(std::is_sorted(sites.begin(), sites.end(), [](const auto& a, const auto& b) {
        return a.getOrder() < b.getOrder();
    }));
    for (const auto& site : sites) FUZZ_CHECK(dunedig::findSite(sites, site.getKey()) != nullptr);
    FUZZ_CHECK(dunedig::countFound(sites) == 0);
    return 0;
}
