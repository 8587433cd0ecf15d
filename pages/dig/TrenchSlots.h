#pragma once
// Which piece of the find lies in which trench: the nine slots 1..9 in a random
// order, trench j holding the picture of its slot ("5_3.png" for site 5, slot 3)
// when the pack has it, and nothing otherwise.

#include <array>
#include <string>

namespace dunedig {

inline constexpr int kTrenchCount = 9;

/// 1..9 shuffled: entry i swapped with entry i + rand() mod (9 - i), from the engine's
/// set-up stream (engine::Random::rand), so every order is equally likely.
std::array<int, kTrenchCount> shuffledSlots();

/// The picture of piece `slot` of site `key`: "<key>_<slot>.png".
std::string findPictureName(int key, int slot);

}  // namespace dunedig
