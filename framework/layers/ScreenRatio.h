#pragma once
// Pictures drawn for the shape of the screen: "_4_3", "_16_10", "_16_9" or "_18_9"
// by the ratio of the longer to the shorter window side.

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"

namespace dunedig {

/// Longer side over shorter side; 1 for an empty or degenerate size.
float screenRatio(const engine::Size2& screen);
/// "_4_3" below 1.43, "_16_10" below 1.69, "_16_9" below 1.92, else "_18_9".
std::string screenRatioSuffix(const engine::Size2& screen);
/// The suffix for the director's window.
std::string screenRatioSuffix();
/// base + suffix + "." + ext, for the director's window ("splash", "jpg" -> "splash_16_9.jpg").
std::string ratioFileName(std::string_view base, std::string_view ext);

}  // namespace dunedig
