/*
 * Reads a site's piece corners and scale from layout XML, and converts corners from table picture
 * to screen coordinates. Empty or unreadable XML, or an unknown site, yields a default layout.
 */
#include "pages/clean/CleanPositions.h"

#include <string>

#include <pugixml.hpp>

#include "engine/core/FileUtils.h"

namespace dunedig {

CleanSiteLayout readCleanLayout(int siteKey, std::string_view assetName)
{
    return parseCleanLayout(engine::FileUtils::getInstance().getStringFromFile(assetName), siteKey);
}

CleanSiteLayout parseCleanLayout(std::string_view xml, int siteKey)
{
    CleanSiteLayout layout;
    if (xml.empty()) return layout;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return layout;
    const std::string id = std::to_string(siteKey);
    bool first = true;
    for (pugi::xml_node key : doc.child("positions").children("key")) {
        if (id != key.attribute("id").value()) continue;
        for (pugi::xml_node position : key.children("position")) {
            // A missing value reads as 0 but the corner is kept, so the count still matches the
            // entries.
            layout.corners.emplace_back(static_cast<float>(position.child("xValue").text().as_int(0)),
                                        static_cast<float>(position.child("yValue").text().as_int(0)));
        }
        // Repeated keys for a site add their corners together, while the scale comes from the
        // first.
        if (first) layout.scale = key.child("scale").text().as_float(0.f);
        first = false;
    }
    return layout;
}

engine::Point2 tableToScreen(engine::Point2 corner, engine::Size2 picture, engine::Size2 screen)
{
    if (picture.width <= 0.f || picture.height <= 0.f) return corner;
    // Each axis stretches separately: x = 512 on a 1024 wide picture becomes 1024 on a 2048 wide
    // screen.
    return {corner.x * screen.width / picture.width, corner.y * screen.height / picture.height};
}

}  // namespace dunedig
