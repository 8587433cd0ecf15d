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

#include "bench/BunnymarkWorkload.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace bunnymark;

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
    engine::tuneAllocatorForFrameLoop();  // as the game's platforms do at start

    auto context = engine::HeadlessGraphicsContext::create(o.width, o.height);
    if (!context) {
        std::fprintf(stderr, "bunnymark_sprites: no GL context: %s\n",
                     engine::HeadlessGraphicsContext::lastError().c_str());
        return 1;
    }

    int status = 0;
    {
        engine::Renderer renderer;
        if (!renderer.init(*context)) {
            std::fprintf(stderr, "bunnymark_sprites: renderer init failed\n");
            return 1;
        }
        const char* threads = std::getenv("LP_NUM_THREADS");
        std::fprintf(stderr, "bunnymark_sprites: egl=%s GL_RENDERER=%s LP_NUM_THREADS=%s\n", context->platformName(),
                     renderer.backend()->deviceName().c_str(), threads ? threads : "(unset)");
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
            engine::Image probe = renderer.readBack(o.width / 2, o.height / 2, 1, 1);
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
        engine::Image frame = renderer.readFrame();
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
