#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/ImageDecodeQueue.h"
#include "engine/render/TexelCoverage.h"
#include "tests/support/TestImages.h"

using namespace engine;
using namespace testsupport;

namespace {

constexpr Pixel4 kHalfRed{128, 0, 0, 128};
constexpr Pixel4 kFaint{1, 1, 1, 1};

bool inside(const TexelRect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

/// What a sprite relies on: every texel that shows and the texel around it lie in exactly
/// one drawn piece, pieces stay in the picture, and the opaque rectangle is opaque throughout.
void expectSound(const Image& image, const TexelCoverage& coverage, const std::string& what)
{
    const int w = image.width(), h = image.height();
    for (const TexelRect& r : coverage.drawn()) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h && !r.empty()) << what;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int holders = 0;
            for (const TexelRect& r : coverage.drawn()) holders += inside(r, x, y);
            ASSERT_LE(holders, 1) << what << ": pieces overlap at " << x << "," << y;
            const Pixel4 p = image.pixel(x, y);
            if (p.r == 0 && p.g == 0 && p.b == 0 && p.a == 0) continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    bool held = false;
                    for (const TexelRect& r : coverage.drawn()) held = held || inside(r, nx, ny);
                    ASSERT_TRUE(held) << what << ": " << nx << "," << ny << " beside a texel that shows";
                }
            }
        }
    }
    const TexelRect& o = coverage.opaque();
    for (int y = o.y; y < o.y + o.height; ++y) {
        for (int x = o.x; x < o.x + o.width; ++x) ASSERT_EQ(image.pixel(x, y).a, 255) << what << " at " << x << "," << y;
    }
}

struct Case {
    const char* name;
    int width, height;
    std::function<Pixel4(int, int)> pixel;
    /// Most of the picture the pieces may cover, and the least the opaque rectangle must.
    double mostDrawnShare;
    long leastOpaqueArea;
};

}  // namespace

TEST(TexelCoverage, PiecesHoldEveryTexelThatShowsWithItsMarginAndLeaveTheRestOut)
{
    const std::vector<Case> cases = {
        {"stage wings: an opaque pelmet and ground, a leaf and one faint texel between", 256, 192,
         [](int x, int y) {
             if (y < 24 || y >= 176) return kRed;
             if (x < 30 && y >= 70 && y < 100) return kHalfRed;
             if (x == 200 && y == 130) return kFaint;
             return kClear;
         },
         0.40, 256L * 16},
        {"two side wings: columns, not rows, are empty", 256, 96,
         [](int x, int) { return x < 20 || x >= 236 ? kGreen : kClear; }, 0.25, 16L * 88},
        {"a panel with round corners over nothing", 128, 128,
         [](int x, int y) {
             const int dx = x < 16 ? 16 - x : (x >= 112 ? x - 111 : 0), dy = y < 16 ? 16 - y : (y >= 112 ? y - 111 : 0);
             if (x < 8 || y < 8 || x >= 120 || y >= 120) return kClear;
             return dx * dx + dy * dy <= 64 ? kBlue : kHalfRed;
         },
         1.0, 96L * 96},
        {"transparent throughout", 40, 24, [](int, int) { return kClear; }, 0.0, 0},
        {"a texel on each corner: the edges clamp", 33, 17,
         [](int x, int y) { return (x == 0 || x == 32) && (y == 0 || y == 16) ? kWhite : kClear; }, 1.0, 0},
    };
    for (const Case& c : cases) {
        Image image = imageOf(c.width, c.height, c.pixel);
        image.premultiplyAlpha();
        auto coverage = TexelCoverage::of(image);
        ASSERT_TRUE(coverage) << c.name;
        expectSound(image, *coverage, c.name);
        EXPECT_LE(double(coverage->drawnArea()), c.mostDrawnShare * c.width * c.height) << c.name;
        EXPECT_GE(coverage->opaque().area(), c.leastOpaqueArea) << c.name;
    }
}

TEST(TexelCoverage, TheDecodeQueueFindsIt)
{
    const Image drawn = imageOf(64, 64, [](int x, int y) { return y < 8 && x > 20 ? kRed : kClear; });
    const std::vector<uint8_t> png = drawn.encodePng();
    ASSERT_FALSE(png.empty());
    Image decoded = ImageDecodeQueue::decode([&](const std::string&) { return png; }, "wings.png");
    ASSERT_TRUE(decoded.coverage());
    EXPECT_EQ(decoded.coverage()->drawn(), TexelCoverage::of(drawn)->drawn());
    EXPECT_EQ(decoded.coverage()->opaque(), (TexelRect{24, 0, 40, 8}));
    EXPECT_FALSE(TexelCoverage::of(Image()));
}
