// Pure logic: sound lengths measured from bytes built in the test.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>

#include "engine/audio/SoundDuration.h"
#include "tests/engine/audio/SoundBytes.h"
#include "tests/support/TestPaths.h"

namespace {

using soundbytes::Bytes;
using soundbytes::MpegFormat;

struct Case {
    const char* name;
    Bytes bytes;
    double seconds;  // -1: not playable
};

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) {
        soundbytes::append(out, part);
    }
    return out;
}

Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

TEST(SoundDuration, MeasuresEachFormatFromItsContainer)
{
    const MpegFormat mono;
    MpegFormat stereo48k;
    stereo48k.rateIndex = 1;
    stereo48k.mono = false;
    MpegFormat mpeg2;
    mpeg2.version = 2;

    // A tag whose body looks like another stream: counting it would give 2 frames at 48 kHz.
    Bytes id3 = text("ID3");
    id3.insert(id3.end(), {4, 0, 0, 0, 0, 6, 0});  // syncsafe size 6 × 128
    soundbytes::append(id3, soundbytes::silentMp3(2, stereo48k));
    Bytes truncatedLast = soundbytes::silentMp3(5);
    truncatedLast.resize(truncatedLast.size() - 100);
    // Opus: 48 kHz less a pre-skip of 312 samples.
    const Bytes opusHead = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0x38, 0x01, 0x80, 0xBB, 0, 0, 0, 0, 0};
    auto opus = [&](int64_t lastGranule) {
        return concat({soundbytes::oggPage(9, 0, 0, opusHead), soundbytes::oggPage(9, 1, lastGranule, Bytes(20, 0x55))});
    };
    Bytes garbage(4096);
    uint32_t state = 12345;
    for (uint8_t& b : garbage) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 16);
    }

    const std::vector<Case> cases = {
        {"mpeg1 44.1k mono", soundbytes::silentMp3(10), mono.seconds(10)},
        {"mpeg1 48k stereo", soundbytes::silentMp3(7, stereo48k), stereo48k.seconds(7)},
        {"mpeg2 has 576 samples a frame", soundbytes::silentMp3(9, mpeg2), mpeg2.seconds(9)},
        {"single frame", soundbytes::silentMp3(1), mono.seconds(1)},
        {"Xing count wins over the frames present",
         concat({soundbytes::summaryFrame(mono, "Xing", 1000), soundbytes::silentMp3(3)}), mono.seconds(1000)},
        {"Info count", concat({soundbytes::summaryFrame(stereo48k, "Info", 20), soundbytes::silentMp3(20, stereo48k)}),
         stereo48k.seconds(20)},
        {"Xing without a count: its own frame holds no audio",
         concat({soundbytes::summaryFrame(mono, "Xing", 0), soundbytes::silentMp3(4)}), mono.seconds(4)},
        {"leading ID3v2 tag is skipped", concat({id3, soundbytes::silentMp3(6)}), mono.seconds(6)},
        {"trailing ID3v1 tag ends the count", concat({soundbytes::silentMp3(6), text("TAG"), Bytes(125, 0xFF)}),
         mono.seconds(6)},
        {"junk before the first frame", concat({Bytes{0xFF, 0xFB, 0x00}, text("junk"), soundbytes::silentMp3(3)}),
         mono.seconds(3)},
        {"cut-off last frame is not counted", truncatedLast, mono.seconds(4)},
        {"wav 16-bit stereo", soundbytes::silentWav(22050, 2, 11025), 0.5},
        {"wav data size past the end is clamped", soundbytes::silentWav(8000, 1, 800, 0x7FFFFFFF), 0.1},
        {"wav without samples", soundbytes::silentWav(8000, 1, 0), -1},
        {"ogg vorbis", soundbytes::vorbisSkeleton(44100, 66150), 1.5},
        {"ogg opus", opus(48000 + 312), 1.0},
        {"ogg opus granule at the bottom of int64", opus(INT64_MIN), -1},
        {"ogg opus granule within the pre-skip", opus(100), -1},
        {"ogg page that is not vorbis or opus", soundbytes::oggPage(1, 0, 100, text("theora-ish")), -1},
        {"empty", {}, -1},
        {"a lone frame header", Bytes{0xFF, 0xFB, 0x90, 0xC0}, -1},
        {"text", text("this is not a sound, it only has a name that ends in .mp3\n"), -1},
        {"random bytes", garbage, -1},
        {"riff that is not wave", concat({text("RIFF"), Bytes(4, 0), text("AVI "), Bytes(64, 0)}), -1},
    };
    for (const Case& c : cases) {
        const double got = engine::soundDuration(c.bytes);
        if (c.seconds < 0) {
            EXPECT_EQ(got, -1.0) << c.name;
        } else {
            EXPECT_NEAR(got, c.seconds, 1e-9) << c.name;
        }
    }
}

TEST(SoundDuration, FileThatCannotBeReadHasNoLength)
{
    testsupport::TempDir dir;
    EXPECT_EQ(engine::soundFileDuration((dir.path() / "missing.mp3").string()), -1.0);
    EXPECT_EQ(engine::soundFileDuration(dir.path().string()), -1.0);
    // A FIFO with no writer would block an open for reading: it is refused, not waited on.
    ASSERT_EQ(mkfifo((dir.path() / "pipe.mp3").c_str(), 0600), 0);
    EXPECT_EQ(engine::soundFileDuration((dir.path() / "pipe.mp3").string()), -1.0);
    EXPECT_EQ(engine::soundFileDuration("/dev/zero"), -1.0);
    const std::string file = soundbytes::writeFile(dir.path() / "ten.mp3", soundbytes::silentMp3(10));
    EXPECT_NEAR(engine::soundFileDuration(file), MpegFormat{}.seconds(10), 1e-9);
}

}  // namespace
