#pragma once
// The pawn's place on the expedition map, kept in the stored settings: the
// number of completed finds, which is also the order of the next site to play.

#include <string_view>

namespace dunedig {

inline constexpr std::string_view kPawnPositionKey = "POS_PEDINA";
/// While the stored position holds this value, completing a find leaves it alone.
inline constexpr int kPawnPositionFrozen = 100;

/// The stored position; 0 when never stored.
int readPawnPosition();
/// Stores the position and flushes the stored settings.
void storePawnPosition(int position);

}  // namespace dunedig
