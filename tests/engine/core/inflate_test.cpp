#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "engine/core/Inflate.h"

namespace {

using Bytes = std::vector<uint8_t>;

/// `text` deflated in a gzip (windowBits 31) or zlib (15) wrapper.
Bytes deflated(const std::string& text, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, uLong(text.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(Inflate, GzipAndZlibInflateAndDamageOrExcessIsRefused)
{
    const std::string text(100000, 'x');
    const Bytes gzip = deflated(text, 31), zlib = deflated(text, 15);
    Bytes cut(gzip.begin(), gzip.begin() + gzip.size() / 2);
    Bytes flipped = zlib;
    flipped[flipped.size() / 2] ^= 0xFF;

    struct Case {
        const char* name;
        Bytes data;
        size_t limit;
        bool inflates;
    };
    const Case cases[] = {
        {"gzip", gzip, text.size(), true},
        {"zlib", zlib, text.size(), true},
        {"cut at half", cut, text.size(), false},
        {"a damaged byte", flipped, text.size(), false},
        {"past the limit", gzip, text.size() - 1, false},
        {"not compressed", Bytes{'p', 'l', 'a', 'i', 'n'}, 100, false},
        {"empty", Bytes{}, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Bytes> out = engine::inflateBytes(c.data, c.limit);
        ASSERT_EQ(out.has_value(), c.inflates);
        if (out) EXPECT_EQ(std::string(out->begin(), out->end()), text);
    }
    EXPECT_TRUE(engine::looksCompressed(gzip));
    EXPECT_TRUE(engine::looksCompressed(zlib));
    EXPECT_FALSE(engine::looksCompressed(Bytes{0x89, 'P', 'N', 'G'}));
}

}  // namespace
