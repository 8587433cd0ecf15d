#pragma once
// The game's random sources, seedable so a run can be replayed.
//
// Two independent streams, as the game uses them: arc4random() for visual
// variation, and srand()/rand() for set-up draws that the game re-seeds from
// the clock's time().

#include <cstdint>

namespace engine {

/// One seedable stream of its own (xoshiro128** seeded through splitmix64), for a user whose
/// draws must leave the game's two streams untouched, such as a player the program runs.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    /// Uniform 32-bit value.
    uint32_t next();
    /// Uniform value in [0, upperBound) without modulo bias; 0 when upperBound is 0.
    uint32_t below(uint32_t upperBound);
    /// Uniform value in [a, b).
    float between(float a, float b);

private:
    uint32_t s_[4];
};

class Random {
public:
    static constexpr int kRandMax = 0x7fffffff;

    /// Re-seeds the arc4random stream (from --seed, or from the system at start of a real run).
    static void seedArc4(uint64_t seed);
    /// Uniform 32-bit value.
    static uint32_t arc4random();
    /// Uniform value in [0, upperBound) without modulo bias; 0 when upperBound is 0.
    static uint32_t arc4randomUniform(uint32_t upperBound);

    /// Same contract as the C library's srand/rand: the same seed gives the same sequence.
    static void srand(unsigned seed);
    /// Value in [0, kRandMax].
    static int rand();

    /// Uniform value in [a, b] in 10000 steps: a + (r mod 10000) * (b - a) / 9999, r from arc4random.
    static float uniform(float a, float b);
};

}  // namespace engine
