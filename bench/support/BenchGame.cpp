/*
 * Drives the game without a window for the bench programs and turns what it measures into figures.
 * A BenchGame checks and applies launch options, then makes the GL context and the renderer and
 * hands the renderer to the director; construction can stop early, so ok() must be asked before
 * any frame is run. Frames then advance by the director's own interval, with touches sent through
 * its event dispatcher between them. Timed frames yield figures that summarise() reduces through
 * percentile().
 */
#include "bench/support/BenchGame.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/AppDelegate.h"
#include "app/LaunchSetup.h"
#include "engine/base/AutoreleasePool.h"
#include "pages/PageTable.h"
#include "engine/core/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

namespace benchsupport {

namespace {

void usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--frames N] [--size WxH] [--assets DIR] [--seed N]\n", program);
}

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

// Each option takes a value, so a trailing option without one falls through to the usage text, as
// an unknown name does. The options are written as they are read, so on false they may be half
// changed.
bool parseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--frames") && v) {
            o.frames = std::atoi(v);
        } else if (!std::strcmp(a, "--size") && v && std::sscanf(v, "%dx%d", &o.width, &o.height) == 2) {
        } else if (!std::strcmp(a, "--assets") && v) {
            o.assets = v;
        } else if (!std::strcmp(a, "--seed") && v) {
            o.seed = unsigned(std::strtoul(v, nullptr, 10));
        } else {
            usage(argv[0]);
            return false;
        }
        // Steps over the value; for --size the sscanf in the condition has already stored both
        // numbers.
        ++i;
    }
    // atoi gives 0 for text that is no number, so a bad frame count is turned down here too.
    if (o.frames > 0 && o.width >= 64 && o.height >= 64 && o.width <= 8192 && o.height <= 8192) return true;
    usage(argv[0]);
    return false;
}

// Nearest rank, with no interpolation: of 10 values, p 0.5 takes the 5th smallest and p 0.95 takes
// ceil(9.5), the 10th. The clamp keeps p 0 on the first value. The vector is taken by value
// because it is sorted here.
double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(p * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// Reads the current and peak resident size from the kernel's status text, whose kB figures are
// divided by 1024. Without that file the figures stay at their defaults.
Memory residentMemory()
{
    Memory memory;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return memory;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) memory.currentMb = double(kb) / 1024.0;
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) memory.peakMb = double(kb) / 1024.0;
    }
    std::fclose(status);
    return memory;
}

// Each median is taken on its own, so the figures of one summary can come from different frames.
FrameSummary summarise(const std::vector<FrameFigures>& frames)
{
    FrameSummary s;
    s.frames = frames.size();
    if (frames.empty()) return s;
    std::vector<double> ms, calls, quads, screens;
    for (const FrameFigures& f : frames) {
        ms.push_back(f.ms);
        calls.push_back(f.drawCalls);
        quads.push_back(f.quads);
        screens.push_back(f.screens);
    }
    s.msMedian = percentile(ms, 0.5);
    s.msP95 = percentile(ms, 0.95);
    s.msMax = percentile(ms, 1.0);
    s.drawCallsMedian = percentile(calls, 0.5);
    s.quadsMedian = percentile(quads, 0.5);
    s.screensMedian = percentile(screens, 0.5);
    return s;
}

BenchGame::BenchGame(const Options& options, const char* name)
    : options_(options),
      data_(std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid())))
{
    std::vector<std::string> args = {"--headless", "--size", std::to_string(options.width) + "x" + std::to_string(options.height),
                                     "--data", data_.string(), "--seed", std::to_string(options.seed)};
    if (!options.assets.empty()) args.insert(args.end(), {"--assets", options.assets});
    dunedig::LaunchSetupResult checked = dunedig::checkLaunch(args);
    std::string message;
    if (!checked.launch || !dunedig::applyLaunch(*checked.launch, message)) {
        std::fprintf(stderr, "%s: %s\n", name, checked.launch ? message.c_str() : checked.message.c_str());
        return;
    }
    dunedig::installPageTable();
    engine::tuneAllocatorForFrameLoop();
    context_ = engine::HeadlessGraphicsContext::create(options.width, options.height);
    if (!context_) {
        std::fprintf(stderr, "%s: no GL context: %s\n", name, engine::HeadlessGraphicsContext::lastError().c_str());
        return;
    }
    renderer_ = std::make_unique<engine::Renderer>();
    if (!renderer_->init(*context_)) return;
    // The pixel count is what the screens figure of the timed frames is worked out from.
    renderer_->setCountingPixels(true);
    director().setRenderer(renderer_.get());

    // A window-sized picture with a little of everything in it, so the sampler works.
    std::vector<uint8_t> pixels(size_t(options.width) * options.height * 4);
    for (int y = 0; y < options.height; ++y) {
        for (int x = 0; x < options.width; ++x) {
            uint8_t* p = &pixels[(size_t(y) * options.width + x) * 4];
            p[0] = uint8_t(x * 255 / options.width);
            p[1] = uint8_t(y * 255 / options.height);
            p[2] = uint8_t((x ^ y) & 255);
            p[3] = 255;
        }
    }
    engine::Image image;
    image.initWithPixels(options.width, options.height, std::move(pixels), true);
    baselineTexture_ = engine::Texture2D::createWithImage(image);
    engine::AutoreleasePool::instance().drain();
    // Reached only when every earlier step succeeded.
    ok_ = baselineTexture_ != nullptr;
}

// The order matters: the texture and the director go while the renderer they use still exists, the
// pool is drained before the renderer goes, and the context outlives the renderer.
BenchGame::~BenchGame()
{
    baselineTexture_.reset();
    engine::Director::destroyInstance();
    app_.reset();
    engine::AutoreleasePool::instance().drain();
    renderer_.reset();
    context_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
}

engine::Director& BenchGame::director() const { return *engine::Director::getInstance(); }

std::string BenchGame::rendererName() const { return renderer_ ? renderer_->backend()->deviceName() : ""; }

// Separate from the constructor, so a bench can put up a single page without starting the whole
// app.
bool BenchGame::launch()
{
    app_ = std::make_unique<dunedig::AppDelegate>();
    app_->initGLContextAttrs();
    return app_->applicationDidFinishLaunching();
}

// Passes the nominal interval, not the time elapsed, so a slow machine plays the same game time
// per frame.
void BenchGame::frame() { director().mainLoop(float(director().getAnimationInterval())); }

void BenchGame::frames(int count)
{
    for (int i = 0; i < count; ++i) frame();
}

// Rounds up to whole frames. The small subtraction absorbs floating-point error: at 1/60 s, half a
// second that came out as 30.0000001 still gives 30 frames, not 31.
void BenchGame::step(double seconds)
{
    frames(int(std::ceil(seconds / director().getAnimationInterval() - 1e-6)));
}

void BenchGame::finish()
{
    // A read-back waits for everything queued before it: the frame is really drawn.
    renderer_->readBack(options_.width / 2, options_.height / 2, 1, 1);
    context_->present();
}

// The statistics are copied before finish(), so they describe the frame and not the read-back,
// while the time includes both. Screens is pixels over window area: 3,997,696 pixels at 2048x976
// make 2.0.
FrameFigures BenchGame::timedFrame()
{
    const auto start = Clock::now();
    frame();
    const engine::RenderStats stats = renderer_->stats();
    finish();
    return {millisSince(start), stats.drawCalls, stats.quads, stats.pixels / (double(options_.width) * options_.height)};
}

// A yardstick that bypasses the director: one clear and two window-sized textured quads, timed and
// finished as timedFrame() does.
FrameFigures BenchGame::baselineFrame()
{
    const auto start = Clock::now();
    engine::Renderer& r = *renderer_;
    r.beginFrame();
    r.clear({0.f, 0.f, 0.f, 1.f}, true);
    const engine::Rect2 whole{0.f, 0.f, float(options_.width), float(options_.height)};
    for (int i = 0; i < 2; ++i) {
        r.addQuad({{baselineTexture_.get()}, engine::makeQuad(whole, {255, 255, 255, 255})});
    }
    r.endFrame();
    const engine::RenderStats stats = r.stats();
    finish();
    return {millisSince(start), stats.drawCalls, stats.quads, stats.pixels / (double(options_.width) * options_.height)};
}

// Remembers the position because up() is given none. The mask keeps the index within four slots,
// so fingers 1 and 5 share one.
void BenchGame::down(engine::Point2 at, int finger)
{
    fingers_[finger & 3] = at;
    director().getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Began, {finger, at});
}

void BenchGame::move(engine::Point2 to, int finger)
{
    fingers_[finger & 3] = to;
    director().getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Moved, {finger, to});
}

void BenchGame::up(int finger)
{
    director().getEventDispatcher()->dispatchTouchEvent(engine::TouchPhase::Ended, {finger, fingers_[finger & 3]});
}

// The frame between press and release lets the game see the finger down, and the one after lets it
// act on the release.
void BenchGame::tap(engine::Point2 at)
{
    down(at);
    frame();
    up();
    frame();
}

// Converted from the node's own space, so the result is a world position that down() and tap() can
// use.
engine::Point2 BenchGame::centreOf(const engine::Node& node)
{
    const engine::Size2 size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

}  // namespace benchsupport
