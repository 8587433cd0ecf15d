#pragma once
// The site keys a fuzz program asks a per-site reader for: the pack's fourteen, with the
// keys just around them and the extremes of int, which a file may also name.

#include <array>
#include <climits>

namespace fuzzsupport {

inline constexpr std::array<int, 18> kSiteKeys = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, INT_MAX};

}  // namespace fuzzsupport
