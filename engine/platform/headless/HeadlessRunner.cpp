#include "engine/platform/headless/HeadlessRunner.h"

#include <cstdio>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputDriver.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {
constexpr double kTolerance = 1e-6;
}

int runHeadless(Application& app, const LaunchOptions& options, InputScript script, InputDriver* driver)
{
    int width = static_cast<int>(options.windowSize.width);
    int height = static_cast<int>(options.windowSize.height);
    tuneAllocatorForFrameLoop();
    app.initGLContextAttrs();
    auto context = HeadlessGraphicsContext::create(width, height);
    Renderer renderer;
    if (!context || !renderer.init(*context)) {
        std::fprintf(stderr, "dunedig: no offscreen GL context (%s); install Mesa's EGL (libegl-mesa0)\n",
                     HeadlessGraphicsContext::lastError().c_str());
        return 1;
    }
    Director* director = Director::getInstance();
    director->setWinSize(options.windowSize);
    director->setRenderer(&renderer);

    ScriptPlayer player(std::move(script));
    double endTime = options.runFor ? *options.runFor
                     : driver       ? std::numeric_limits<double>::infinity()
                     : player.finished() ? 10.0
                                         : player.lastEventTime() + 1.0;
    double screenshotAt = options.screenshotAt ? *options.screenshotAt : endTime;
    bool screenshotPending = !options.screenshotFile.empty();
    int status = 0;

    auto saveScreenshot = [&](const std::string& file) {
        if (!renderer.readFrame().savePng(file)) {
            std::fprintf(stderr, "dunedig: cannot write the screenshot %s\n", file.c_str());
            status = 1;
        }
    };

    // Scenes hold GL textures: they must go while the context is still current.
    auto finish = [&](int exitStatus) {
        Director::destroyInstance();
        return exitStatus;
    };
    if (!app.applicationDidFinishLaunching()) return finish(1);
    // Input due at time zero goes in before the first frame.
    player.playDue(0.0, saveScreenshot);
    while (!director->isEndRequested()) {
        double now = Clock::instance().gameTime();
        if (now >= endTime - kTolerance) break;
        director->mainLoop(static_cast<float>(director->getAnimationInterval()));
        now = Clock::instance().gameTime();
        if (screenshotPending && now >= screenshotAt - kTolerance) {
            saveScreenshot(options.screenshotFile);
            screenshotPending = false;
        }
        player.playDue(now, saveScreenshot);
        if (driver) driver->afterFrame(now);
    }
    // The game ended before the time: the picture it ended on.
    if (screenshotPending) saveScreenshot(options.screenshotFile);
    return finish(status);
}

}  // namespace engine
