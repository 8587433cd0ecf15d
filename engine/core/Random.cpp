#include "engine/core/Random.h"

namespace engine {

namespace {

// xoshiro128** seeded through splitmix64: small, fast, and good enough for games.
struct Xoshiro128 {
    uint32_t s[4];

    void seed(uint64_t value)
    {
        for (int i = 0; i < 4; i += 2) {
            value += 0x9e3779b97f4a7c15ull;
            uint64_t z = value;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            z ^= z >> 31;
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }

    static uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t next()
    {
        uint32_t result = rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 11);
        return result;
    }
};

Xoshiro128& arc4Stream()
{
    static Xoshiro128 stream = [] {
        Xoshiro128 x{};
        x.seed(1);
        return x;
    }();
    return stream;
}

Xoshiro128& randStream()
{
    static Xoshiro128 stream = [] {
        Xoshiro128 x{};
        x.seed(1);
        return x;
    }();
    return stream;
}

}  // namespace

void Random::seedArc4(uint64_t seed) { arc4Stream().seed(seed); }

uint32_t Random::arc4random() { return arc4Stream().next(); }

uint32_t Random::arc4randomUniform(uint32_t upperBound)
{
    if (upperBound < 2) return 0;
    uint32_t threshold = static_cast<uint32_t>(-upperBound) % upperBound;
    for (;;) {
        uint32_t r = arc4random();
        if (r >= threshold) return r % upperBound;
    }
}

void Random::srand(unsigned seed) { randStream().seed(seed); }

int Random::rand() { return static_cast<int>(randStream().next() >> 1); }

float Random::uniform(float a, float b)
{
    uint32_t r = arc4random();
    return a + static_cast<float>(r % 10000u) * (b - a) / 9999.f;
}

}  // namespace engine
