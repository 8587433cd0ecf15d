#pragma once
// What the page frame benches share: their options, a headless game to run one real page
// in (GL context, renderer, virtual clock, recorded audio, a throwaway data folder), and
// the timing of one director frame with the GPU finishing it.
//
//   bench_<page>_frame [--frames N] [--size WxH] [--assets DIR]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace pagebench {

struct Options {
    int frames = 600;
    int width = 2048;
    int height = 976;
    /// Empty: the pack linked beside the bench programs.
    std::string assets;
};

/// False (after a usage line on stderr) for anything it does not know.
inline bool parseArgs(int argc, char** argv, Options& o)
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
            std::fprintf(stderr, "usage: %s [--frames N] [--size WxH] [--assets DIR]\n", argv[0]);
            return false;
        }
    }
    if (o.frames > 0 && o.width > 0 && o.height > 0) return true;
    std::fprintf(stderr, "usage: %s [--frames N] [--size WxH] [--assets DIR]\n", argv[0]);
    return false;
}

/// `p` in 0..1 of `values` (copied and sorted).
inline double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

/// The engine set up headless for one page; everything goes when it does.
class HeadlessGame {
public:
    /// Check ok() before use; `name` prefixes the error line.
    HeadlessGame(const Options& o, const char* name)
        : data_(std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid())))
    {
        context_ = engine::HeadlessGraphicsContext::create(o.width, o.height);
        if (!context_) {
            std::fprintf(stderr, "%s: no GL context: %s\n", name, engine::HeadlessGraphicsContext::lastError().c_str());
            return;
        }
        renderer_ = std::make_unique<engine::Renderer>();
        if (!renderer_->init(*context_)) return;
        std::error_code ignored;
        std::filesystem::create_directories(data_, ignored);
        const engine::Size2 window{float(o.width), float(o.height)};
        engine::Clock::instance().useVirtual();
        if (!o.assets.empty()) engine::FileUtils::getInstance().setAssetRoot(o.assets);
        engine::FileUtils::getInstance().setWritablePath(data_.string());
        engine::UserDefault::getInstance().setDirectory(data_.string());
        engine::PlatformInfo::getInstance().setWindowSize(window);
        engine::AudioEngine::instance().useRecording();
        director()->setRenderer(renderer_.get());
        director()->setWinSize(window);
        ok_ = true;
    }

    ~HeadlessGame()
    {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
        renderer_.reset();
        context_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    bool ok() const { return ok_; }
    std::string assetRoot() const { return engine::FileUtils::getInstance().getAssetRoot(); }
    engine::Director* director() const { return engine::Director::getInstance(); }
    float frameInterval() const { return float(director()->getAnimationInterval()); }

    /// Runs `page` alone in a new scene.
    void run(engine::Node* page)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(page);
        director()->runWithScene(scene);
    }

    void frames(int count)
    {
        for (int f = 0; f < count; ++f) director()->mainLoop(frameInterval());
    }

    /// Milliseconds of one director frame, waiting for the GPU to draw it.
    double timedFrame()
    {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        director()->mainLoop(frameInterval());
        renderer_->readBack(context_->width() / 2, context_->height() / 2, 1, 1);
        context_->present();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

    std::string rendererName() const { return renderer_->backend()->deviceName(); }

private:
    std::filesystem::path data_;
    std::unique_ptr<engine::HeadlessGraphicsContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    bool ok_ = false;
};

}  // namespace pagebench
