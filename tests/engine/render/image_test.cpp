// Pure logic: decoding, encoding and premultiplying images in memory.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <jpeglib.h>
#include <png.h>

#include "engine/render/Image.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace {

Image gradient(int w, int h)
{
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) px.insert(px.end(), {uint8_t(x * 40), uint8_t(y * 50), uint8_t(x ^ y), uint8_t(255 - x * y)});
    }
    Image image;
    image.initWithPixels(w, h, std::move(px));
    return image;
}

std::vector<uint8_t> jpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < w; ++x) row.insert(row.end(), {r, g, b});
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> bytes(mem, mem + size);
    free(mem);
    return bytes;
}

uint32_t crc32Of(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header claims another size, CRC fixed so only the size is wrong.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> png, uint32_t width, uint32_t height)
{
    auto put = [&](size_t at, uint32_t v) {
        png[at] = uint8_t(v >> 24); png[at + 1] = uint8_t(v >> 16); png[at + 2] = uint8_t(v >> 8); png[at + 3] = uint8_t(v);
    };
    put(16, width);  // IHDR data starts after signature(8) + length(4) + type(4)
    put(20, height);
    put(29, crc32Of(&png[12], 17));  // over type + 13 data bytes
    return png;
}

TEST(Image, PngRoundTripKeepsEveryPixel)
{
    Image original = gradient(7, 5);
    std::vector<uint8_t> png = original.encodePng();
    ASSERT_FALSE(png.empty());
    Image decoded;
    ASSERT_TRUE(decoded.initWithBytes(png));
    ASSERT_EQ(decoded.width(), 7);
    ASSERT_EQ(decoded.height(), 5);
    EXPECT_EQ(std::memcmp(decoded.data(), original.data(), original.byteSize()), 0);
    EXPECT_EQ(decoded.pixel(6, 0), original.pixel(6, 0));  // rows stay top-down
}

TEST(Image, JpegDecodesToOpaqueRgba)
{
    Image image;
    ASSERT_TRUE(image.initWithBytes(jpegOf(16, 8, 200, 100, 50)));
    EXPECT_EQ(image.width(), 16);
    EXPECT_EQ(image.height(), 8);
    Pixel4 p = image.pixel(3, 3);
    EXPECT_NEAR(p.r, 200, 3);
    EXPECT_NEAR(p.g, 100, 3);
    EXPECT_NEAR(p.b, 50, 3);
    EXPECT_EQ(p.a, 255);
}

// A PNG with colour channels only: no alpha channel, no transparency chunk.
std::vector<uint8_t> rgbPngOf(int w, int h)
{
    std::vector<uint8_t> rgb;
    for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {uint8_t(i * 7), uint8_t(i * 3), 90});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

TEST(Image, PicturesWithoutAlphaComeOutOpaqueAndAlreadyPremultiplied)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool opaque;
    };
    const Case cases[] = {
        {"jpeg", jpegOf(8, 8, 200, 100, 50), true},
        {"png without alpha", rgbPngOf(8, 8), true},
        // An alpha channel, even one that is 255 throughout, is premultiplied like any other.
        {"png with alpha", Image(8, 8, {200, 100, 50, 255}).encodePng(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        ASSERT_TRUE(image.initWithBytes(c.bytes));
        EXPECT_EQ(image.isOpaque(), c.opaque);
        EXPECT_EQ(image.isPremultiplied(), c.opaque);
        EXPECT_EQ(image.pixel(2, 2).a, 255);
    }
    Image handed;
    handed.initWithPixels(1, 1, {1, 2, 3, 255});
    EXPECT_FALSE(handed.isOpaque()) << "pixels handed over make no claim";
}

TEST(Image, BadBytesGiveAnEmptyImage)
{
    std::vector<uint8_t> png = gradient(4, 4).encodePng();
    std::vector<uint8_t> jpeg = jpegOf(32, 32, 1, 2, 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"png claiming 100000 px", withClaimedSize(png, 100000, 4)},
        {"png claiming zero width", withClaimedSize(png, 0, 4)},
        {"jpeg marker only", {0xff, 0xd8, 0xff}},
        {"truncated jpeg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = gradient(2, 2);
        EXPECT_FALSE(image.initWithBytes(c.bytes));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.width(), 0);
    }
    Image image;
    EXPECT_FALSE(image.initWithBytes(nullptr, 10));
    EXPECT_FALSE(image.initWithPixels(2, 2, std::vector<uint8_t>(15)));
    EXPECT_TRUE(image.encodePng().empty());
}

TEST(Image, PremultiplyRoundsToNearestOnce)
{
    Image image;
    image.initWithPixels(3, 1, {255, 128, 0, 128, 200, 100, 50, 0, 10, 20, 30, 255});
    image.premultiplyAlpha();
    image.premultiplyAlpha();  // a second call must not darken again
    EXPECT_EQ(image.pixel(0, 0), (Pixel4{128, 64, 0, 128}));
    EXPECT_EQ(image.pixel(1, 0), (Pixel4{0, 0, 0, 0}));
    EXPECT_EQ(image.pixel(2, 0), (Pixel4{10, 20, 30, 255}));
}

TEST(Image, SavePngReportsAnUnwritablePath)
{
    testsupport::TempDir dir;
    EXPECT_FALSE(gradient(2, 2).savePng("/nonexistent-dir/x.png"));
    EXPECT_FALSE(Image().savePng((dir.path() / "empty.png").string()));
}

TEST(Image, SavePngThatFailsPartwayLeavesTheOldFileWhole)
{
    // A screenshot cut off by a full disk (a file size limit stands in for it) must not
    // leave half a picture where the previous one was.
    // A folder of its own: another run of the suite on this machine must not share the file.
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "partway.png").string();
    const std::string old = "the previous picture";
    std::ofstream(path, std::ios::binary) << old;
    Image big = gradient(64, 64);
    ASSERT_GT(big.encodePng().size(), 1024u);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(big.savePng(path) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save reported success";
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
}

}  // namespace
