// RIFF WAVE: a "fmt " chunk gives the rates, the "data" chunk the bytes. A data
// size larger than the file (a recording that was cut off, or a streamed header
// with a placeholder size) is clamped to what is really there.

#include <cstring>

#include "engine/audio/SoundDuration.h"

namespace engine {

namespace {

uint32_t littleEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t littleEndian16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

double wavDuration(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return -1.0;
    }
    bool haveFormat = false;
    uint16_t format = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    bool haveFact = false;
    uint32_t factSamples = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = littleEndian32(chunk + 4);
        const size_t available = bytes.size() - (at + 8);
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            haveFormat = true;
            format = littleEndian16(body);
            sampleRate = littleEndian32(body + 4);
            byteRate = littleEndian32(body + 8);
            blockAlign = littleEndian16(body + 12);
        } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4 && available >= 4) {
            haveFact = true;
            factSamples = littleEndian32(body);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat || sampleRate == 0) {
                return -1.0;
            }
            const size_t dataBytes = size < available ? size : available;
            const bool plain = format == kPcm || format == kFloat || format == kExtensible;
            double seconds = -1.0;
            if (plain && blockAlign > 0) {
                seconds = static_cast<double>(dataBytes / blockAlign) / sampleRate;
            } else if (haveFact) {
                seconds = static_cast<double>(factSamples) / sampleRate;
            } else if (byteRate > 0) {
                seconds = static_cast<double>(dataBytes) / byteRate;
            }
            return seconds > 0.0 ? seconds : -1.0;
        }
        if (size > available) {
            return -1.0;
        }
        at += 8 + size + (size & 1);
    }
    return -1.0;
}

}  // namespace engine
