// Frame time of the dig page while the player digs: the real dig page of the first site at
// 2048x976 (by default) on a headless GL context, a creature always on its way (a scorpion
// crossing, started again whenever it is through) and a tap on a trench every 21 frames
// (0.35 s, just after the pickaxe is back), each raising a dust puff and a debris burst; the
// trenches never give way, so every tap is a hit. Each timed frame is one director frame (the
// page's timers, actions, particles, scene visit and draw) plus the GPU finishing it.
//
//   bench_dig_frame [--frames N] [--size WxH] [--assets DIR]
//   dig_frame size=WxH frames=N ms_per_frame_median=X ms_per_frame_p95=Y taps=T hits=H renderer=...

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
#include "game/GameManager.h"
#include "pages/dig/DigPageLayer.h"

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
        std::fprintf(stderr, "bench_dig_frame: no GL context: %s\n", engine::HeadlessGraphicsContext::lastError().c_str());
        return 1;
    }
    std::error_code ignored;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("dig_frame_" + std::to_string(getpid()));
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

        dunedig::GameManager::sharedInstance().setKey(1);
        dunedig::DigPageLayer* page = dunedig::DigPageLayer::create();
        if (!page || page->getTrenches().empty()) {
            std::fprintf(stderr, "bench_dig_frame: the dig page cannot be made (assets at %s?)\n", o.assets.c_str());
            status = 1;
        } else {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(page);
            director->runWithScene(scene);
            const float dt = float(director->getAnimationInterval());
            for (int f = 0; f < 90; ++f) director->mainLoop(dt);  // the curtains have opened
            for (dunedig::CunettaObj* trench : page->getTrenches()) trench->setTapsPerLevel({1 << 30});
            dunedig::DigCreatures& creatures = page->getCreatures();
            engine::Sprite* walker = creatures.getSprite(dunedig::DigCreatures::Scorpion);

            engine::EventDispatcher* input = director->getEventDispatcher();
            input->setEnabled(true);
            std::vector<double> ms;
            using Clock = std::chrono::steady_clock;
            int taps = 0;
            const auto& trenches = page->getTrenches();
            for (int f = 0; f < o.frames; ++f) {
                if (!walker->getActionByTag(dunedig::DigCreatures::kScorpionWalkTag)) {
                    creatures.stopAppearance();
                    creatures.startAppearance(dunedig::DigCreatures::Scorpion, 0.f);
                }
                if (f % 21 == 0) {
                    const dunedig::CunettaObj* trench = trenches[static_cast<size_t>(taps) % trenches.size()];
                    const engine::Size2 size = trench->getTerra()->getContentSize();
                    const engine::Point2 at = trench->getTerra()->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
                    input->dispatchTouchEvent(engine::TouchPhase::Began, {0, at});
                    input->dispatchTouchEvent(engine::TouchPhase::Ended, {0, at});
                    ++taps;
                }
                const auto t0 = Clock::now();
                director->mainLoop(dt);
                renderer.readBack(o.width / 2, o.height / 2, 1, 1);  // waits for the frame to be drawn
                context->present();
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            int hits = 0;
            for (const dunedig::CunettaObj* trench : trenches) hits += trench->getTapCount() - 1;
            std::printf("dig_frame size=%dx%d frames=%d ms_per_frame_median=%.3f ms_per_frame_p95=%.3f taps=%d hits=%d renderer=%s\n",
                        o.width, o.height, o.frames, percentile(ms, 0.5), percentile(ms, 0.95), taps, hits,
                        renderer.backend()->deviceName().c_str());
        }
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
    }
    std::filesystem::remove_all(data, ignored);
    return status;
}
