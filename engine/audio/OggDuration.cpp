// Ogg pages: "OggS", version, flags, a 64-bit granule position, serial, sequence,
// checksum, segment count, segment table, then the packet bytes. The first
// packet names the codec and its rate; the last page's granule is the stream's
// length in samples (for Opus at 48 kHz, less the pre-skip). Checksums are not
// verified: this only measures, the decoder rejects a damaged file.

#include <cstring>

#include "engine/audio/SoundDuration.h"

namespace engine {

namespace {

constexpr size_t kPageHeader = 27;

uint32_t littleEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

int64_t littleEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = v << 8 | p[i];
    }
    return static_cast<int64_t>(v);
}

bool isPage(std::span<const uint8_t> bytes, size_t at)
{
    return at + kPageHeader <= bytes.size() && std::memcmp(bytes.data() + at, "OggS", 4) == 0 &&
           bytes[at + 4] == 0;
}

}  // namespace

double oggDuration(std::span<const uint8_t> bytes)
{
    if (!isPage(bytes, 0)) {
        return -1.0;
    }
    const size_t segments = bytes[26];
    const size_t packet = kPageHeader + segments;
    if (packet > bytes.size()) {
        return -1.0;
    }
    const uint32_t serial = littleEndian32(bytes.data() + 14);
    std::span<const uint8_t> head = bytes.subspan(packet);
    double rate = 0.0;
    int64_t preSkip = 0;
    if (head.size() >= 16 && head[0] == 1 && std::memcmp(head.data() + 1, "vorbis", 6) == 0) {
        rate = littleEndian32(head.data() + 12);
    } else if (head.size() >= 12 && std::memcmp(head.data(), "OpusHead", 8) == 0) {
        rate = 48000.0;
        preSkip = head[10] | head[11] << 8;
    }
    if (rate <= 0.0) {
        return -1.0;
    }
    // The last page of our stream with a granule (-1 marks a page where no packet ends).
    for (size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (!isPage(bytes, at) || littleEndian32(bytes.data() + at + 14) != serial) {
            continue;
        }
        const int64_t granule = littleEndian64(bytes.data() + at + 6);
        if (granule == -1) {
            continue;
        }
        // Compared before subtracting: a garbage granule near the bottom of int64 would overflow.
        if (granule <= preSkip) {
            return -1.0;
        }
        return static_cast<double>(granule - preSkip) / rate;
    }
    return -1.0;
}

}  // namespace engine
