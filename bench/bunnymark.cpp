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

#include "bench/BunnymarkWorkload.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr uint8_t kClear[3] = {16, 24, 40};

using namespace bunnymark;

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

    int status = 0;
    {
        engine::Renderer renderer;
        if (!renderer.init(*context)) {
            std::fprintf(stderr, "bunnymark: renderer init failed\n");
            return 1;
        }
        const char* threads = std::getenv("LP_NUM_THREADS");
        std::fprintf(stderr, "bunnymark: egl=%s GL_RENDERER=%s LP_NUM_THREADS=%s\n", context->platformName(),
                     renderer.backend()->deviceName().c_str(), threads ? threads : "(unset)");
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
            engine::Image probe = renderer.readBack(o.width / 2, o.height / 2, 1, 1);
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
        engine::Image frame = renderer.readFrame();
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
