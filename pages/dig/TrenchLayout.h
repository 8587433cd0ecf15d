#pragma once
// The trench layout files of the dig sites ("Cunette_Piramide.xml" and the others):
// two top-level elements side by side, "sfondo" with the design size ("width",
// "height") and "cunette" with one "cunetta" per trench point ("xValue", "yValue",
// y up). A missing element or text reads as 0.

#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "pages/dig/CunettaPositionObj.h"

namespace dunedig {

/// Every point of the layout asset `layoutFile`, in file order, scaled from its design
/// space to `screen`. Empty when the file cannot be read or does not parse.
std::vector<CunettaPositionObj> readTrenchPoints(std::string_view layoutFile, engine::Size2 screen);

/// The same from the text of a layout file.
std::vector<CunettaPositionObj> parseTrenchPoints(std::string_view text, engine::Size2 screen);

}  // namespace dunedig
