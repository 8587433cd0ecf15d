/*
 * Reads block positions given in pixels of the background picture and stretches them to the
 * screen, each axis by its own ratio.
 */
#include "pages/entrance/BlockPositions.h"

#include <pugixml.hpp>

namespace dunedig {

std::vector<engine::Point2> parseBlockPositions(std::string_view xml, engine::Size2 picture, engine::Size2 screen)
{
    std::vector<engine::Point2> positions;
    pugi::xml_document doc;
    if (xml.empty() || !doc.load_buffer(xml.data(), xml.size())) return positions;
    // Both sizes are divisors below.
    if (picture.width <= 0.f || picture.height <= 0.f) return positions;
    for (const pugi::xpath_node& node : doc.select_nodes("blocchi/blocco")) {
        const float x = static_cast<float>(node.node().child("xValue").text().as_int(0));
        const float y = static_cast<float>(node.node().child("yValue").text().as_int(0));
        // With a picture 2048 wide on a screen of 1024, an xValue of 512 lands at 256.
        positions.push_back({screen.width * x / picture.width, screen.height * y / picture.height});
    }
    return positions;
}

}  // namespace dunedig
