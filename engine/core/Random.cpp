#include "engine/core/Random.h"

namespace engine {

namespace {

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomStream& arc4Stream()
{
    static RandomStream stream(1);
    return stream;
}

RandomStream& randStream()
{
    static RandomStream stream(1);
    return stream;
}

}  // namespace

void RandomStream::reseed(uint64_t value)
{
    for (int i = 0; i < 4; i += 2) {
        value += 0x9e3779b97f4a7c15ull;
        uint64_t z = value;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        s_[i] = static_cast<uint32_t>(z);
        s_[i + 1] = static_cast<uint32_t>(z >> 32);
    }
}

uint32_t RandomStream::next()
{
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

uint32_t RandomStream::below(uint32_t upperBound)
{
    if (upperBound < 2) return 0;
    uint32_t threshold = static_cast<uint32_t>(-upperBound) % upperBound;
    for (;;) {
        uint32_t r = next();
        if (r >= threshold) return r % upperBound;
    }
}

float RandomStream::between(float a, float b)
{
    // 24 bits: every value a float can tell apart in [0, 1).
    return a + static_cast<float>(next() >> 8) * (1.f / 16777216.f) * (b - a);
}

void Random::seedArc4(uint64_t seed) { arc4Stream().reseed(seed); }

uint32_t Random::arc4random() { return arc4Stream().next(); }

uint32_t Random::arc4randomUniform(uint32_t upperBound) { return arc4Stream().below(upperBound); }

void Random::srand(unsigned seed) { randStream().reseed(seed); }

int Random::rand() { return static_cast<int>(randStream().next() >> 1); }

float Random::uniform(float a, float b)
{
    uint32_t r = arc4random();
    return a + static_cast<float>(r % 10000u) * (b - a) / 9999.f;
}

}  // namespace engine
