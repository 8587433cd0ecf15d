#pragma once
// Reads the logo's skeleton JSON (bones, slots, animations) against its atlas, and both files
// by asset name. Every number is checked: a value of the wrong type, out of range or not
// finite, an unknown bone or region, or keys out of order reject the whole skeleton.

#include <optional>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

/// Nullopt, with the reason in `error` when given, for anything malformed or inconsistent.
std::optional<SkeletonData> parseSkeletonData(std::string_view json, SkeletonAtlas atlas,
                                              std::string* error = nullptr);

/// Reads `skeletonFile` and `atlasFile` (asset names or paths) through FileUtils and parses
/// both. Nullopt when either is missing, empty or invalid.
std::optional<SkeletonData> loadSkeletonData(const std::string& skeletonFile, const std::string& atlasFile,
                                             std::string* error = nullptr);

/// Where the atlas picture is looked for: beside an atlas given with a folder when the
/// picture is there, otherwise by its asset name.
std::string skeletonPicturePath(const std::string& atlasFile, const std::string& picture);

}  // namespace engine
