// Frame time of the expedition map while the player flicks it: the real map page at
// 2048x976 (by default) on a headless GL context, a flick of three 70-pixel moves every
// half second, alternating left and right, so the map glides, decays and drifts back
// from its border most of the time. Each timed frame is one director frame (the map's
// update, timers, actions, scene visit and draw) plus the GPU finishing it.
//
//   bench_map_frame [--frames N] [--size WxH] [--assets DIR]
//   map_frame size=WxH frames=N ms_per_frame_median=X ms_per_frame_p95=Y moving_frames=M renderer=...

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>


#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "pages/map/MapPageLayer.h"

namespace {

struct Options {
    int frames = 600;
    int width = 2048;
    int height = 976;
    std::string assets = std::filesystem::path(__FILE__).parent_path().parent_path().append("assets").string();
};

bool parseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--frames") && v) {
            o.frames = std::atoi(v);
            ++i;
        } else if (!std::strcmp(a, "--size") && v && std::sscanf(v, "%dx%d", &o.width, &o.height) == 2) {
            ++i;
        } else if (!std::strcmp(a, "--assets") && v) {
            o.assets = v;
            ++i;
        } else {
            return false;
        }
    }
    return o.frames > 0 && o.width > 0 && o.height > 0;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--frames N] [--size WxH] [--assets DIR]\n", argv[0]);
        return 2;
    }
    auto context = engine::HeadlessGraphicsContext::create(o.width, o.height);
    if (!context) {
        std::fprintf(stderr, "bench_map_frame: no GL context: %s\n", engine::HeadlessGraphicsContext::lastError().c_str());
        return 1;
    }
    std::error_code ignored;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("map_frame_" + std::to_string(getpid()));
    std::filesystem::create_directories(data, ignored);

    int status = 0;
    {
        engine::Renderer renderer;
        if (!renderer.init(*context)) return 1;
        const engine::Size2 window{float(o.width), float(o.height)};
        engine::Clock::instance().useVirtual();
        engine::FileUtils::getInstance().setAssetRoot(o.assets);
        engine::FileUtils::getInstance().setWritablePath(data.string());
        engine::UserDefault::getInstance().setDirectory(data.string());
        engine::PlatformInfo::getInstance().setWindowSize(window);
        engine::AudioEngine::instance().useRecording();
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        director->setWinSize(window);

        dunedig::MapPageLayer* map = dunedig::MapPageLayer::create();
        if (!map) {
            std::fprintf(stderr, "bench_map_frame: the map page cannot be made (assets at %s?)\n", o.assets.c_str());
            status = 1;
        } else {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(map);
            director->runWithScene(scene);
            const float dt = float(director->getAnimationInterval());
            for (int f = 0; f < 360; ++f) director->mainLoop(dt);  // entry animation and first glide over

            engine::EventDispatcher* input = director->getEventDispatcher();
            std::vector<double> ms;
            using Clock = std::chrono::steady_clock;
            float direction = -1.f;
            int movingFrames = 0;
            for (int f = 0; f < o.frames; ++f) {
                const int phase = f % 30;
                const engine::Point2 from{o.width / 2.f, o.height / 2.f};
                if (phase == 0) input->dispatchTouchEvent(engine::TouchPhase::Began, {0, from});
                if (phase >= 1 && phase <= 3) {
                    input->dispatchTouchEvent(engine::TouchPhase::Moved,
                                              {0, from + engine::Point2{70.f * direction * phase, 0.f}});
                }
                if (phase == 4) {
                    input->dispatchTouchEvent(engine::TouchPhase::Ended,
                                              {0, from + engine::Point2{210.f * direction, 0.f}});
                    direction = -direction;
                }
                const engine::Point2 before = map->getMap()->getPosition();
                const auto t0 = Clock::now();
                director->mainLoop(dt);
                renderer.readBack(o.width / 2, o.height / 2, 1, 1);  // waits for the frame to be drawn
                context->present();
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (map->getMap()->getPosition() != before) ++movingFrames;
            }
            std::printf("map_frame size=%dx%d frames=%d ms_per_frame_median=%.3f ms_per_frame_p95=%.3f moving_frames=%d renderer=%s\n",
                        o.width, o.height, o.frames, percentile(ms, 0.5), percentile(ms, 0.95), movingFrames,
                        renderer.backend()->deviceName().c_str());
        }
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
    }
    std::filesystem::remove_all(data, ignored);
    return status;
}
