// The bunnymark workload through the node layer: every sprite is an engine::Sprite in a
// running scene, moved with setPosition and drawn by the director's frame loop (timers and
// actions, scene visit, cached corners, renderer batch, autorelease drain). Options, PRNG,
// seed and output line are those of bench_bunnymark, with "dunedig-sprites" as the first
// word, so the two run side by side and the difference is the cost of the node layer:
//
//   dunedig-sprites sprites=N frames=F size=WxH ms_per_frame_median=X ms_per_frame_p95=Y driver=gles2
//
// The one difference in the picture: the director clears to black, so the background is black
// rather than the baseline's dark blue (a clear costs the same whatever its colour).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSpriteSide = 32;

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
};  // the baseline's body: y down, from the top-left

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


// Sprites keep the baseline's y-down coordinates; the node's anchor sits at its bottom-left.
void placeNodes(const std::vector<Sprite>& sprites, const std::vector<engine::Sprite*>& nodes, int height, int size)
{
    for (size_t i = 0; i < sprites.size(); ++i) {
        nodes[i]->setPosition(sprites[i].x, float(height) - sprites[i].y - float(size));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArgs(argc, argv, o)) {
        usage(argv[0]);
        return 2;
    }
    if (o.drawSize > o.width || o.drawSize > o.height) {
        std::fprintf(stderr, "bunnymark_sprites: --draw-size larger than the window\n");
        return 2;
    }
    rngState = o.seed ? o.seed : 1u;

    auto context = engine::HeadlessGraphicsContext::create(o.width, o.height);
    if (!context) {
        std::fprintf(stderr, "bunnymark_sprites: no GL context: %s\n",
                     engine::HeadlessGraphicsContext::lastError().c_str());
        return 1;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::fprintf(stderr, "bunnymark_sprites: egl=%s GL_RENDERER=%s LP_NUM_THREADS=%s\n", context->platformName(),
                 context->rendererName().c_str(), threads ? threads : "(unset)");

    int status = 0;
    {
        engine::Renderer renderer;
        if (!renderer.init(*context)) {
            std::fprintf(stderr, "bunnymark_sprites: renderer init failed\n");
            return 1;
        }
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        director->setWinSize({float(o.width), float(o.height)});

        engine::RefPtr<engine::Texture2D> texture =
            engine::Texture2D::createWithImage(makeSpriteImage(), engine::TextureFilter::Nearest);
        if (!texture) {
            std::fprintf(stderr, "bunnymark_sprites: texture upload failed\n");
            return 1;
        }

        std::vector<Sprite> sprites(size_t(o.sprites));
        initSprites(sprites, o.width, o.height, o.drawSize);
        engine::Scene* scene = engine::Scene::create();
        std::vector<engine::Sprite*> nodes;
        nodes.reserve(sprites.size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            engine::Sprite* node = engine::Sprite::createWithTexture(texture.get());
            node->setAnchorPoint({0.f, 0.f});
            node->setScale(float(o.drawSize) / float(kSpriteSide));
            scene->addChild(node);
            nodes.push_back(node);
        }
        placeNodes(sprites, nodes, o.height, o.drawSize);
        director->runWithScene(scene);
        const float dt = float(director->getAnimationInterval());

        std::vector<double> ms, submitMs, finishMs;
        using Clock = std::chrono::steady_clock;
        auto millis = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        for (int f = 0; f < o.warmup + o.frames; ++f) {
            auto t0 = Clock::now();
            updateSprites(sprites, o.width, o.height, o.drawSize);
            placeNodes(sprites, nodes, o.height, o.drawSize);
            director->mainLoop(dt);
            auto tb = Clock::now();
            engine::Image probe = context->readPixels(o.width / 2, o.height / 2, 1, 1);
            context->present();
            auto t1 = Clock::now();
            if (f >= o.warmup) {
                ms.push_back(millis(t0, t1));
                submitMs.push_back(millis(t0, tb));
                finishMs.push_back(millis(tb, t1));
            }
        }

        // Not timed: one more frame, read back whole, to prove something was drawn.
        updateSprites(sprites, o.width, o.height, o.drawSize);
        placeNodes(sprites, nodes, o.height, o.drawSize);
        director->mainLoop(dt);
        engine::Image frame = context->readPixels();
        long long drawn = 0;
        for (size_t i = 0; i + 3 < frame.byteSize(); i += 4) {
            const uint8_t* p = frame.data() + i;
            if (p[0] || p[1] || p[2]) ++drawn;
        }
        std::fprintf(stderr, "bunnymark_sprites: check non_background_pixels=%lld of %lld draw_calls=%u\n", drawn,
                     (long long)o.width * o.height, renderer.stats().drawCalls);
        if (o.sprites > 0 && drawn == 0) {
            std::fprintf(stderr, "bunnymark_sprites: FAIL: sprites requested but nothing was drawn\n");
            status = 3;
        } else {
            std::sort(ms.begin(), ms.end());
            std::sort(submitMs.begin(), submitMs.end());
            std::sort(finishMs.begin(), finishMs.end());
            // submit = positions + one director frame (node walk, corners, batching, flush);
            // finish = readback + present (the driver transforms, bins and rasterises).
            std::fprintf(stderr, "bunnymark_sprites: phase medians: submit=%.3f ms finish=%.3f ms\n",
                         median(submitMs), median(finishMs));
            std::printf("dunedig-sprites sprites=%d frames=%d size=%dx%d ms_per_frame_median=%.3f "
                        "ms_per_frame_p95=%.3f driver=gles2",
                        o.sprites, o.frames, o.width, o.height, median(ms), percentile(ms, 95.0));
            if (o.drawSize != kSpriteSide) std::printf(" draw_size=%d", o.drawSize);
            std::printf("\n");
            std::fflush(stdout);
        }
        // GL objects go while the context is current: the scene, its sprites and the texture.
        engine::Director::destroyInstance();
    }
    engine::AutoreleasePool::instance().drain();
    return status;
}
