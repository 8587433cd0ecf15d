#pragma once
// Sound files built byte by byte, so a test knows their exact length.
//
// An MPEG audio frame whose side information and main data are all zero is a
// valid frame of silence: N frames last N × samples-per-frame ÷ sample rate.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace soundbytes {

using Bytes = std::vector<uint8_t>;

struct MpegFormat {
    int version = 1;        // 1 = MPEG-1, 2 = MPEG-2
    int bitrateIndex = 9;   // 128 kbit/s for MPEG-1 layer III, 80 kbit/s for MPEG-2
    int rateIndex = 0;      // 44100 Hz for MPEG-1, 22050 Hz for MPEG-2
    bool mono = true;
    int sampleRate() const { return (rateIndex == 0 ? 44100 : rateIndex == 1 ? 48000 : 32000) / version; }
    int samplesPerFrame() const { return version == 1 ? 1152 : 576; }
    int bitrate() const
    {
        static const int mpeg1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
        static const int mpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
        return (version == 1 ? mpeg1 : mpeg2)[bitrateIndex] * 1000;
    }
    size_t frameLength() const { return (version == 1 ? 144 : 72) * bitrate() / sampleRate(); }
    size_t sideInfo() const { return version == 1 ? (mono ? 17 : 32) : (mono ? 9 : 17); }
    double seconds(int frames) const { return double(frames) * samplesPerFrame() / sampleRate(); }
};

/// One silent layer III frame, without padding or CRC.
inline Bytes silentFrame(const MpegFormat& f)
{
    Bytes frame(f.frameLength(), 0);
    frame[0] = 0xFF;
    frame[1] = static_cast<uint8_t>(0xE0 | (f.version == 1 ? 3 : 2) << 3 | 1 << 1 | 1);
    frame[2] = static_cast<uint8_t>(f.bitrateIndex << 4 | f.rateIndex << 2);
    frame[3] = f.mono ? 0xC0 : 0x00;
    return frame;
}

inline void append(Bytes& to, const Bytes& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

inline Bytes silentMp3(int frames, const MpegFormat& f = {})
{
    Bytes out;
    for (int i = 0; i < frames; ++i) {
        append(out, silentFrame(f));
    }
    return out;
}

/// A silent frame carrying an encoder summary ("Xing" or "Info") that claims `claimedFrames`.
inline Bytes summaryFrame(const MpegFormat& f, const char* tag, uint32_t claimedFrames)
{
    Bytes frame = silentFrame(f);
    const size_t at = 4 + f.sideInfo();
    for (int i = 0; i < 4; ++i) {
        frame[at + i] = static_cast<uint8_t>(tag[i]);
    }
    frame[at + 7] = 1;  // flags: frame count present
    for (int i = 0; i < 4; ++i) {
        frame[at + 8 + i] = static_cast<uint8_t>(claimedFrames >> (24 - 8 * i));
    }
    return frame;
}

inline void putLittle(Bytes& to, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        to.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

/// 16-bit PCM WAV of silence; `declaredDataBytes` overrides the data chunk's size field.
inline Bytes silentWav(int sampleRate, int channels, uint32_t frames, int64_t declaredDataBytes = -1)
{
    const uint32_t dataBytes = frames * channels * 2;
    Bytes out = {'R', 'I', 'F', 'F'};
    putLittle(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);
    putLittle(out, channels, 2);
    putLittle(out, sampleRate, 4);
    putLittle(out, sampleRate * channels * 2, 4);
    putLittle(out, channels * 2, 2);
    putLittle(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    putLittle(out, declaredDataBytes < 0 ? dataBytes : static_cast<uint32_t>(declaredDataBytes), 4);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

/// One Ogg page (checksum left zero) holding a single packet.
inline Bytes oggPage(uint32_t serial, uint32_t sequence, int64_t granule, const Bytes& packet)
{
    Bytes page = {'O', 'g', 'g', 'S', 0, 0};
    putLittle(page, static_cast<uint32_t>(granule), 4);
    putLittle(page, static_cast<uint32_t>(static_cast<uint64_t>(granule) >> 32), 4);
    putLittle(page, serial, 4);
    putLittle(page, sequence, 4);
    putLittle(page, 0, 4);
    page.push_back(1);
    page.push_back(static_cast<uint8_t>(packet.size()));
    append(page, packet);
    return page;
}

/// The first and the last page of an Ogg Vorbis stream; the middle is not needed to measure it.
inline Bytes vorbisSkeleton(uint32_t sampleRate, int64_t lastGranule)
{
    Bytes identification = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    putLittle(identification, sampleRate, 4);
    identification.resize(30, 0);
    Bytes out = oggPage(7, 0, 0, identification);
    append(out, oggPage(7, 1, lastGranule, Bytes(20, 0x55)));
    return out;
}

inline std::string writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace soundbytes
