#pragma once
// The block positions of the mountain and ground pages ("MontagnaPosition.xml",
// "TerrenoPosition.xml"): one "blocchi/blocco" per block with its "xValue" and "yValue",
// pixels of the background picture with y up. A missing element or text reads as 0.

#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace dunedig {

/// Every position of the text of such a file, in file order, from the pixels of `picture`
/// stretched over `screen`. None when the text does not parse or the picture has no size.
std::vector<engine::Point2> parseBlockPositions(std::string_view xml, engine::Size2 picture, engine::Size2 screen);

}  // namespace dunedig
