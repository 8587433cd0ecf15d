#include "engine/platform/sdl/SdlRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/platform/sdl/SdlGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {

// Platform ids of the mouse's fingers; distinct from the script's small ids.
constexpr int64_t kMouseFinger = 1000;
constexpr int64_t kMirrorFinger = 1001;
// After a stall (a debugger, a dragged window) the game moves on by at most this much.
constexpr double kMaxFrameStep = 0.1;

class MouseTouches {
public:
    MouseTouches(float height, Size2 window) : height_(height), window_(window) {}

    void handle(const SDL_Event& e, EventDispatcher& dispatcher)
    {
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            Point2 p = toGame(e.button.x, e.button.y);
            down_ = true;
            dispatcher.dispatchTouchEvent(TouchPhase::Began, TouchPoint{kMouseFinger, p});
            mirrored_ = (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0;
            if (mirrored_) dispatcher.dispatchTouchEvent(TouchPhase::Began, TouchPoint{kMirrorFinger, mirror(p)});
        } else if (e.type == SDL_MOUSEMOTION && down_) {
            Point2 p = toGame(e.motion.x, e.motion.y);
            std::vector<TouchPoint> points{{kMouseFinger, p}};
            if (mirrored_) points.push_back({kMirrorFinger, mirror(p)});
            dispatcher.dispatchTouchEvent(TouchPhase::Moved, points);
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && down_) {
            Point2 p = toGame(e.button.x, e.button.y);
            std::vector<TouchPoint> points{{kMouseFinger, p}};
            if (mirrored_) points.push_back({kMirrorFinger, mirror(p)});
            dispatcher.dispatchTouchEvent(TouchPhase::Ended, points);
            down_ = mirrored_ = false;
        }
    }

private:
    Point2 toGame(int x, int y) const { return {static_cast<float>(x), height_ - static_cast<float>(y)}; }
    Point2 mirror(Point2 p) const { return {window_.width - p.x, window_.height - p.y}; }

    float height_;
    Size2 window_;
    bool down_ = false;
    bool mirrored_ = false;
};

}  // namespace

int runDesktop(Application& app, const LaunchOptions& options, InputScript script)
{
    tuneAllocatorForFrameLoop();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "dunedig: cannot start the window system (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    int width = static_cast<int>(options.windowSize.width);
    int height = static_cast<int>(options.windowSize.height);
    std::string error;
    auto context = SdlGraphicsContext::create("dunedig", width, height, app.initGLContextAttrs(), error);
    Renderer renderer;
    if (!context || !renderer.init(*context)) {
        std::fprintf(stderr, "dunedig: cannot open a GL window (%s); try --headless\n", error.c_str());
        context.reset();
        SDL_Quit();
        return 1;
    }
    Director* director = Director::getInstance();
    director->setWinSize(options.windowSize);
    director->setRenderer(&renderer);

    int status = 0;
    ScriptPlayer player(std::move(script));
    auto screenshot = [&](const std::string& file) {
        if (!Image::readFramebuffer(0, 0, width, height).savePng(file)) {
            std::fprintf(stderr, "dunedig: cannot write the screenshot %s\n", file.c_str());
            status = 1;
        }
    };

    if (app.applicationDidFinishLaunching()) {
        MouseTouches mouse(static_cast<float>(height), options.windowSize);
        bool background = false;
        double last = Clock::monotonicSeconds();
        while (!director->isEndRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                EventDispatcher& dispatcher = *director->getEventDispatcher();
                if (e.type == SDL_QUIT) {
                    director->end();
                } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
                    KeyCode key = keyCodeFromDesktopKey(e.key.keysym.sym);
                    if (key != KeyCode::KEY_NONE && !e.key.repeat) dispatcher.dispatchKeyEvent(key, e.type == SDL_KEYDOWN);
                } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background) {
                    background = true;
                    app.applicationDidEnterBackground();
                } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED && background) {
                    background = false;
                    app.applicationWillEnterForeground();
                } else {
                    mouse.handle(e, dispatcher);
                }
            }
            double now = Clock::monotonicSeconds();
            double dt = std::min(now - last, kMaxFrameStep);
            last = now;
            director->mainLoop(static_cast<float>(dt));
            player.playDue(Clock::instance().gameTime(), screenshot);
            if (options.runFor && Clock::instance().gameTime() >= *options.runFor) director->end();
            context->present();
            double spare = director->getAnimationInterval() - (Clock::monotonicSeconds() - now);
            if (spare > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(spare - 0.0005));
        }
    } else {
        status = 1;
    }
    Director::destroyInstance();  // scenes hold GL textures: free them with the context current
    director = nullptr;
    context.reset();
    SDL_Quit();
    return status;
}

}  // namespace engine
