/*
 * Turns a trench layout file into scaled points: readTrenchPoints fetches the bytes and
 * parseTrenchPoints does the rest, so the parsing also works on text that never was a file.
 */
#include "pages/dig/TrenchLayout.h"

#include <pugixml.hpp>

#include "engine/core/FileUtils.h"

namespace dunedig {

std::vector<CunettaPositionObj> parseTrenchPoints(std::string_view text, engine::Size2 screen)
{
    std::vector<CunettaPositionObj> points;
    pugi::xml_document doc;
    // The default options take a document with several top-level elements as it is.
    if (!doc.load_buffer(text.data(), text.size())) return points;
    // In pugixml a missing child is an empty node whose text reads as the default, so no null
    // checks are needed down these chains.
    const pugi::xml_node size = doc.child("sfondo");
    const engine::Size2 design(static_cast<float>(size.child("width").text().as_int(0)),
                               static_cast<float>(size.child("height").text().as_int(0)));
    for (pugi::xml_node point : doc.child("cunette").children("cunetta")) {
        points.emplace_back(point.child("xValue").text().as_int(0), point.child("yValue").text().as_int(0), design,
                            screen);
    }
    return points;
}

std::vector<CunettaPositionObj> readTrenchPoints(std::string_view layoutFile, engine::Size2 screen)
{
    const auto bytes = engine::FileUtils::getInstance().getDataFromFile(layoutFile);
    if (!bytes || bytes->empty()) return {};
    // The view only borrows the bytes, which live until the call returns; the points keep nothing
    // of the text.
    return parseTrenchPoints(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), screen);
}

}  // namespace dunedig
