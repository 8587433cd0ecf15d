#pragma once
// The bunnymark workload shared by bench_bunnymark (renderer only) and bench_bunnymark_sprites
// (through sprite nodes): the baseline's options, PRNG, sprite picture and motion, so every
// program of the comparison draws the same scene.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace bunnymark {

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
};

// xorshift32, as in the baseline, so both programs place the same sprites.
inline uint32_t rngState = 1u;
inline uint32_t rngNext()
{
    uint32_t x = rngState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rngState = x;
    return x;
}
inline float rngUnit() { return float(rngNext() >> 8) * (1.0f / 16777216.0f); }

inline void usage(const char* argv0)
{
    std::fprintf(stderr,
                 "usage: %s [--sprites N] [--frames F] [--warmup W] [--size WxH] [--draw-size PX] [--seed S]\n"
                 "defaults: --sprites 10000 --frames 300 --warmup 30 --size 1280x720 --draw-size 32 --seed 1\n"
                 "env: LP_NUM_THREADS (llvmpipe rasteriser threads)\n",
                 argv0);
}

inline bool parseInt(const char* s, int min, int max, int& out)
{
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < min || v > max) return false;
    out = int(v);
    return true;
}

inline bool parseArgs(int argc, char** argv, Options& o)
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
inline engine::Image makeSpriteImage()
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

inline void initSprites(std::vector<Sprite>& sprites, int w, int h, int size)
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

// Reflects off the window edges. A reflection is clamped into the window, so a sprite as
// large as the window on one side (no room to move) stays put on that axis instead of
// overshooting further on each bounce; below that size the motion is the baseline's.
inline void bounce(float& p, float& v, float limit)
{
    if (p < 0.0f) {
        p = std::min(-p, limit);
        v = -v;
    } else if (p > limit) {
        p = std::max(2.0f * limit - p, 0.0f);
        v = -v;
    }
}

inline void updateSprites(std::vector<Sprite>& sprites, int w, int h, int size)
{
    const float maxX = float(w - size), maxY = float(h - size);
    for (Sprite& p : sprites) {
        p.x += p.vx;
        p.y += p.vy;
        bounce(p.x, p.vx, maxX);
        bounce(p.y, p.vy, maxY);
    }
}

inline double median(const std::vector<double>& sorted)
{
    size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
}

inline double percentile(const std::vector<double>& sorted, double p)
{
    int n = int(sorted.size());
    int rank = std::clamp(int(p / 100.0 * n + 0.999999), 1, n);
    return sorted[size_t(rank - 1)];
}

}  // namespace bunnymark
