// MPEG audio frame walking. A frame header is 32 bits:
//   sync(11) version(2) layer(2) noCrc(1) bitrate(4) rate(2) padding(1) private(1)
//   mode(2) modeExt(2) copyright(1) original(1) emphasis(2)
// Free-format bitrates are rejected: their frame length is not in the header.

#include <cstring>
#include <optional>

#include "engine/audio/SoundDuration.h"

namespace engine {

namespace {

struct FrameHeader {
    int version = 0;  // 1 = MPEG-1, 2 = MPEG-2, 3 = MPEG-2.5
    int layer = 0;    // 1..3
    int sampleRate = 0;
    int samplesPerFrame = 0;
    size_t length = 0;  // bytes, header included
    size_t sideInfoOffset = 0;  // where a Xing/Info tag would start in a layer III frame
};

// kbit/s by [MPEG-1 ? 0 : 1][layer - 1][index]
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

std::optional<FrameHeader> parseHeader(std::span<const uint8_t> bytes, size_t at)
{
    if (at + 4 > bytes.size()) {
        return std::nullopt;
    }
    const uint8_t* b = bytes.data() + at;
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) {
        return std::nullopt;
    }
    const int versionBits = (b[1] >> 3) & 3;
    const int layerBits = (b[1] >> 1) & 3;
    const bool crc = (b[1] & 1) == 0;
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 3;
    const int padding = (b[2] >> 1) & 1;
    const bool mono = (b[3] >> 6) == 3;
    if (versionBits == 1 || layerBits == 0 || rateIndex == 3) {
        return std::nullopt;
    }
    FrameHeader h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3;
    h.layer = 4 - layerBits;
    const int kbps = kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex];
    if (kbps == 0) {
        return std::nullopt;
    }
    h.sampleRate = kSampleRates[rateIndex] >> (h.version - 1);
    const long bitrate = kbps * 1000L;
    if (h.layer == 1) {
        h.samplesPerFrame = 384;
        h.length = static_cast<size_t>((12 * bitrate / h.sampleRate + padding) * 4);
    } else if (h.layer == 2 || h.version == 1) {
        h.samplesPerFrame = 1152;
        h.length = static_cast<size_t>(144 * bitrate / h.sampleRate + padding);
    } else {
        h.samplesPerFrame = 576;
        h.length = static_cast<size_t>(72 * bitrate / h.sampleRate + padding);
    }
    const size_t sideInfo = h.version == 1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    h.sideInfoOffset = 4 + (crc ? 2 : 0) + sideInfo;
    return h;
}

bool sameStream(const FrameHeader& a, const FrameHeader& b)
{
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool hasTag(std::span<const uint8_t> bytes, size_t at, const char* tag)
{
    const size_t n = std::strlen(tag);
    return at + n <= bytes.size() && std::memcmp(bytes.data() + at, tag, n) == 0;
}

size_t skipId3v2(std::span<const uint8_t> bytes)
{
    size_t at = 0;
    while (hasTag(bytes, at, "ID3") && at + 10 <= bytes.size()) {
        const uint8_t* b = bytes.data() + at;
        const size_t size = (size_t{b[6]} & 0x7F) << 21 | (size_t{b[7]} & 0x7F) << 14 |
                            (size_t{b[8]} & 0x7F) << 7 | (size_t{b[9]} & 0x7F);
        const bool footer = (b[5] & 0x10) != 0;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

// A lone sync pattern is common in arbitrary bytes, so a frame only counts as the
// first when the stream goes on after it: another matching frame, a trailing tag, or the end.
std::optional<size_t> findFirstFrame(std::span<const uint8_t> bytes, size_t from)
{
    for (size_t at = from; at + 4 <= bytes.size(); ++at) {
        std::optional<FrameHeader> h = parseHeader(bytes, at);
        if (!h) {
            continue;
        }
        const size_t next = at + h->length;
        if (next == bytes.size() || hasTag(bytes, next, "TAG") || hasTag(bytes, next, "APETAGEX")) {
            return at;
        }
        std::optional<FrameHeader> following = parseHeader(bytes, next);
        if (following && sameStream(*h, *following)) {
            return at;
        }
    }
    return std::nullopt;
}

// Frame count from an encoder's summary frame, which itself holds no audio.
std::optional<uint32_t> summaryFrameCount(std::span<const uint8_t> frame, const FrameHeader& h)
{
    const size_t xing = h.sideInfoOffset;
    if (h.layer == 3 && xing + 12 <= frame.size() &&
        (std::memcmp(frame.data() + xing, "Xing", 4) == 0 || std::memcmp(frame.data() + xing, "Info", 4) == 0)) {
        const uint32_t flags = bigEndian32(frame.data() + xing + 4);
        if (flags & 1) {
            return bigEndian32(frame.data() + xing + 8);
        }
        return 0;  // a summary without a count: the audio frames are counted instead
    }
    const size_t vbri = 4 + 32;
    if (vbri + 18 <= frame.size() && std::memcmp(frame.data() + vbri, "VBRI", 4) == 0) {
        return bigEndian32(frame.data() + vbri + 14);
    }
    return std::nullopt;
}

}  // namespace

double mp3Duration(std::span<const uint8_t> bytes)
{
    std::optional<size_t> first = findFirstFrame(bytes, skipId3v2(bytes));
    if (!first) {
        return -1.0;
    }
    const FrameHeader head = *parseHeader(bytes, *first);
    size_t at = *first;
    if (at + head.length <= bytes.size()) {
        std::optional<uint32_t> summary = summaryFrameCount(bytes.subspan(at, head.length), head);
        if (summary && *summary > 0) {
            return static_cast<double>(*summary) * head.samplesPerFrame / head.sampleRate;
        }
        if (summary) {
            at += head.length;
        }
    }
    // Counting stops at the first break in the stream (a trailing tag, junk, a cut-off frame).
    uint64_t frames = 0;
    while (true) {
        std::optional<FrameHeader> h = parseHeader(bytes, at);
        if (!h || !sameStream(head, *h) || at + h->length > bytes.size()) {
            break;
        }
        ++frames;
        at += h->length;
    }
    if (frames == 0) {
        return -1.0;
    }
    return static_cast<double>(frames) * head.samplesPerFrame / head.sampleRate;
}

}  // namespace engine
