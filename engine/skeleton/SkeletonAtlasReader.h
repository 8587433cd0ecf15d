#pragma once
// Reads the logo's atlas text: the picture's name, "size W H", then one "name x y w h" line
// per region (pixels, origin top-left). Blank lines and lines starting with '#' are skipped.

#include <optional>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

/// Nullopt, with the reason in `error` when given, for a missing picture line or size, a
/// malformed or duplicate region, or a region reaching outside the declared picture.
std::optional<SkeletonAtlas> parseSkeletonAtlas(std::string_view text, std::string* error = nullptr);

}  // namespace engine
