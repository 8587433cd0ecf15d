/*
 * Deals the find's pieces to the trenches at random and names their pictures.
 */
#include "pages/dig/TrenchSlots.h"

#include <utility>

#include "engine/core/Random.h"

namespace dunedig {

std::array<int, kTrenchCount> shuffledSlots()
{
    std::array<int, kTrenchCount> slots{};
    for (int i = 0; i < kTrenchCount; ++i) slots[i] = i + 1;
    for (int i = 0; i < kTrenchCount; ++i) {
        const int r = engine::Random::rand();
        // The partner is entry i or a later one, so entries before i are final. The last entry
        // swaps with itself.
        std::swap(slots[i], slots[i + r % (kTrenchCount - i)]);
    }
    return slots;
}

std::string findPictureName(int key, int slot) { return std::to_string(key) + "_" + std::to_string(slot) + ".png"; }

}  // namespace dunedig
