// Sprite throughput of our renderer on the headless GL context: the same workload, options
// and output line as the SDL_Renderer baseline (peer_bunnymark), so both can run side by side.
//
// N 32x32 soft-edged RGBA sprites move at constant velocities (same xorshift32 PRNG and
// seed as the baseline, so both draw the same scene) and bounce off the window edges.
// Every frame clears, queues one quad per sprite through Renderer::addQuad, runs the frame,
// reads back 1x1 pixel (so llvmpipe really finishes) and presents. Warm-up frames are
// not counted; median and nearest-rank p95 of the rest are printed:
//
//   dunedig sprites=N frames=F size=WxH ms_per_frame_median=X ms_per_frame_p95=Y driver=gles2
//
// One more frame is read back whole afterwards; if sprites were asked for and no pixel
// differs from the clear colour the program exits with status 3.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/AllocatorTuning.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kSpriteSide = 32;
constexpr uint8_t kClear[3] = {16, 24, 40};

struct Options {
    int sprites = 10000;
    int frames = 300;
    int warmup = 30;
    int width = 1280;
    int height = 720;
    int drawSize = kSpriteSide;
    unsigned seed = 1;
};

struct Sprite {
    float x, y, vx, vy;
};

// xorshift32, as in the baseline, so both programs place the same sprites.
uint32_t rngState = 1u;
uint32_t rngNext()
{
    uint32_t x = rngState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rngState = x;
    return x;
}
float rngUnit() { return float(rngNext() >> 8) * (1.0f / 16777216.0f); }

void usage(const char* argv0)
{
    std::fprintf(stderr,
                 "usage: %s [--sprites N] [--frames F] [--warmup W] [--size WxH] [--draw-size PX] [--seed S]\n"
                 "defaults: --sprites 10000 --frames 300 --warmup 30 --size 1280x720 --draw-size 32 --seed 1\n"
                 "env: LP_NUM_THREADS (llvmpipe rasteriser threads)\n",
                 argv0);
}

bool parseInt(const char* s, int min, int max, int& out)
{
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < min || v > max) return false;
    out = int(v);
    return true;
}

bool parseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(argv[0]);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "missing value for %s\n", a.c_str());
            return false;
        }
        const char* v = argv[++i];
        bool ok = true;
        if (a == "--sprites") ok = parseInt(v, 0, 100000000, o.sprites);
        else if (a == "--frames") ok = parseInt(v, 1, 100000000, o.frames);
        else if (a == "--warmup") ok = parseInt(v, 0, 100000000, o.warmup);
        else if (a == "--draw-size") ok = parseInt(v, 1, 1024, o.drawSize);
        else if (a == "--seed") {
            int s = 0;
            ok = parseInt(v, 0, 100000000, s);
            o.seed = unsigned(s);
        } else if (a == "--size") {
            int w = 0, h = 0;
            char extra = 0;
            ok = std::sscanf(v, "%dx%d%c", &w, &h, &extra) == 2 && w >= kSpriteSide && h >= kSpriteSide &&
                 w <= 16384 && h <= 16384;
            if (!ok) std::fprintf(stderr, "bad --size %s (need WxH, at least 32x32)\n", v);
            o.width = w;
            o.height = h;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return false;
        }
        if (!ok) return false;
    }
    return true;
}

// The baseline's blob, pixel for pixel: a soft-edged disc with a gradient and a darker ring.
engine::Image makeSpriteImage()
{
    std::vector<uint8_t> px(kSpriteSide * kSpriteSide * 4);
    const float cx = (kSpriteSide - 1) * 0.5f, cy = (kSpriteSide - 1) * 0.5f, rad = kSpriteSide * 0.5f;
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < kSpriteSide; ++x) {
            float dx = x - cx, dy = y - cy;
            float d = std::sqrt(dx * dx + dy * dy) / rad;
            float a = d < 0.75f ? 1.0f : (d < 1.0f ? (1.0f - d) / 0.25f : 0.0f);
            float ring = (d > 0.55f && d < 0.7f) ? 0.6f : 1.0f;
            uint8_t* p = &px[(y * kSpriteSide + x) * 4];
            p[0] = uint8_t(ring * (120 + 4 * x));
            p[1] = uint8_t(ring * (200 - 3 * y));
            p[2] = uint8_t(ring * (90 + 2 * (x + y)));
            p[3] = uint8_t(a * 255.0f + 0.5f);
        }
    }
    engine::Image image;
    image.initWithPixels(kSpriteSide, kSpriteSide, std::move(px));
    return image;
}

void initSprites(std::vector<Sprite>& sprites, int w, int h, int size)
{
    for (Sprite& s : sprites) {
        s.x = rngUnit() * float(w - size);
        s.y = rngUnit() * float(h - size);
        float speed = 0.5f + rngUnit() * 5.5f;
        s.vx = (rngNext() & 1u) ? speed : -speed;
        speed = 0.5f + rngUnit() * 5.5f;
        s.vy = (rngNext() & 1u) ? speed : -speed;
    }
}

void updateSprites(std::vector<Sprite>& sprites, int w, int h, int size)
{
    const float maxX = float(w - size), maxY = float(h - size);
    for (Sprite& p : sprites) {
        p.x += p.vx;
        p.y += p.vy;
        if (p.x < 0.0f) {
            p.x = -p.x;
            p.vx = -p.vx;
        } else if (p.x > maxX) {
            p.x = 2.0f * maxX - p.x;
            p.vx = -p.vx;
        }
        if (p.y < 0.0f) {
            p.y = -p.y;
            p.vy = -p.vy;
        } else if (p.y > maxY) {
            p.y = 2.0f * maxY - p.y;
            p.vy = -p.vy;
        }
    }
}

// Sprites keep the baseline's y-down coordinates; the quad flips them into our y-up window.
void drawFrame(engine::Renderer& renderer, engine::Texture2D* texture, const std::vector<Sprite>& sprites,
               int height, int size)
{
    renderer.beginFrame();
    renderer.clear({kClear[0] / 255.f, kClear[1] / 255.f, kClear[2] / 255.f, 1.f});
    engine::QuadCommand command;
    command.material.texture = texture;
    const engine::Pixel4 white{255, 255, 255, 255};
    const float side = float(size);
    for (const Sprite& s : sprites) {
        float top = float(height) - s.y;
        command.quad = engine::makeQuad({s.x, top - side, side, side}, white);
        renderer.addQuad(command);
    }
    renderer.endFrame();
}

double median(const std::vector<double>& sorted)
{
    size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
}

double percentile(const std::vector<double>& sorted, double p)
{
    int n = int(sorted.size());
    int rank = std::clamp(int(p / 100.0 * n + 0.999999), 1, n);
    return sorted[size_t(rank - 1)];
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArgs(argc, argv, o)) {
        usage(argv[0]);
        return 2;
    }
    engine::tuneAllocatorForFrameLoop();  // as the game's platforms do at start
    if (o.drawSize > o.width || o.drawSize > o.height) {
        std::fprintf(stderr, "bunnymark: --draw-size larger than the window\n");
        return 2;
    }
    rngState = o.seed ? o.seed : 1u;

    auto context = engine::HeadlessGraphicsContext::create(o.width, o.height);
    if (!context) {
        std::fprintf(stderr, "bunnymark: no GL context: %s\n", engine::HeadlessGraphicsContext::lastError().c_str());
        return 1;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::fprintf(stderr, "bunnymark: egl=%s GL_RENDERER=%s LP_NUM_THREADS=%s\n", context->platformName(),
                 context->rendererName().c_str(), threads ? threads : "(unset)");

    int status = 0;
    {
        engine::Renderer renderer;
        if (!renderer.init(*context)) {
            std::fprintf(stderr, "bunnymark: renderer init failed\n");
            return 1;
        }
        engine::RefPtr<engine::Texture2D> texture =
            engine::Texture2D::createWithImage(makeSpriteImage(), engine::TextureFilter::Nearest);
        engine::AutoreleasePool::instance().drain();
        if (!texture) {
            std::fprintf(stderr, "bunnymark: texture upload failed\n");
            return 1;
        }

        std::vector<Sprite> sprites(size_t(o.sprites));
        initSprites(sprites, o.width, o.height, o.drawSize);
        std::vector<double> ms, submitMs, finishMs;
        using Clock = std::chrono::steady_clock;
        auto millis = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        for (int f = 0; f < o.warmup + o.frames; ++f) {
            auto t0 = Clock::now();
            updateSprites(sprites, o.width, o.height, o.drawSize);
            auto ta = Clock::now();
            drawFrame(renderer, texture.get(), sprites, o.height, o.drawSize);
            auto tb = Clock::now();
            engine::Image probe = context->readPixels(o.width / 2, o.height / 2, 1, 1);
            context->present();
            auto t1 = Clock::now();
            if (f >= o.warmup) {
                ms.push_back(millis(t0, t1));
                submitMs.push_back(millis(ta, tb));
                finishMs.push_back(millis(tb, t1));
            }
        }

        // Not timed: one more frame, read back whole, to prove something was drawn.
        updateSprites(sprites, o.width, o.height, o.drawSize);
        drawFrame(renderer, texture.get(), sprites, o.height, o.drawSize);
        engine::Image frame = context->readPixels();
        long long drawn = 0;
        for (size_t i = 0; i + 3 < frame.byteSize(); i += 4) {
            const uint8_t* p = frame.data() + i;
            if (p[0] != kClear[0] || p[1] != kClear[1] || p[2] != kClear[2]) ++drawn;
        }
        std::fprintf(stderr, "bunnymark: check non_background_pixels=%lld of %lld draw_calls=%u\n", drawn,
                     (long long)o.width * o.height, renderer.stats().drawCalls);
        if (o.sprites > 0 && drawn == 0) {
            std::fprintf(stderr, "bunnymark: FAIL: sprites requested but nothing was drawn\n");
            status = 3;
        } else {
            std::sort(ms.begin(), ms.end());
            std::sort(submitMs.begin(), submitMs.end());
            std::sort(finishMs.begin(), finishMs.end());
            // submit = clear + N addQuad + flush (vertex upload, draw calls: CPU side);
            // finish = readback + present (the driver transforms, bins and rasterises).
            std::fprintf(stderr, "bunnymark: phase medians: submit=%.3f ms finish=%.3f ms\n", median(submitMs),
                         median(finishMs));
            std::printf("dunedig sprites=%d frames=%d size=%dx%d ms_per_frame_median=%.3f "
                        "ms_per_frame_p95=%.3f driver=gles2",
                        o.sprites, o.frames, o.width, o.height, median(ms), percentile(ms, 95.0));
            if (o.drawSize != kSpriteSide) std::printf(" draw_size=%d", o.drawSize);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    engine::AutoreleasePool::instance().drain();
    return status;
}
