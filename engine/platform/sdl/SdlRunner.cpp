#include "engine/platform/sdl/SdlRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/platform/MouseFingers.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/platform/sdl/SdlGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {

// After a stall (a debugger, a dragged window) the game moves on by at most this much.
constexpr double kMaxFrameStep = 0.1;

void dispatchAll(const std::vector<MouseFingers::Report>& reports, EventDispatcher& dispatcher)
{
    for (const auto& report : reports) dispatcher.dispatchTouchEvent(report.phase, report.points);
}

bool modifierHeld() { return (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0; }

// The left button as the hardware has it now, not as the window last heard it.
bool leftButtonReallyHeld()
{
    int x = 0, y = 0;
    return (SDL_GetGlobalMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
}

bool leftButtonBelievedHeld()
{
    int x = 0, y = 0;
    return (SDL_GetMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
}

void handleMouse(const SDL_Event& e, MouseFingers& mouse, EventDispatcher& dispatcher)
{
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        dispatchAll(mouse.press(e.button.x, e.button.y, modifierHeld()), dispatcher);
    } else if (e.type == SDL_MOUSEMOTION) {
        bool pressed = mouse.awaitsSwallowedPress() && leftButtonReallyHeld();
        dispatchAll(mouse.move(e.motion.x, e.motion.y, modifierHeld(), pressed), dispatcher);
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
        dispatchAll(mouse.release(e.button.x, e.button.y, modifierHeld()), dispatcher);
    } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // X ends the button grab of a window that goes away: the release never arrives.
            dispatchAll(mouse.cancel(), dispatcher);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_SHOWN:
            // SDL keeps the lost release's button down and would drop the next press as a repeat.
            if (leftButtonBelievedHeld() && !leftButtonReallyHeld()) {
                dispatchAll(mouse.cancel(), dispatcher);
                mouse.swallowsNextPress();
            }
            break;
        default:
            break;
        }
    }
}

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
    // The renderer holds GL buffers, shaders and a texture: it goes before the context does.
    auto renderer = std::make_unique<Renderer>();
    if (!context || !renderer->init(*context)) {
        std::fprintf(stderr, "dunedig: cannot open a GL window (%s); try --headless\n", error.c_str());
        renderer.reset();
        context.reset();
        SDL_Quit();
        return 1;
    }
    Director* director = Director::getInstance();
    director->setWinSize(options.windowSize);
    director->setRenderer(renderer.get());

    int status = 0;
    ScriptPlayer player(std::move(script));
    auto screenshot = [&](const std::string& file) {
        if (!Image::readFramebuffer(0, 0, width, height).savePng(file)) {
            std::fprintf(stderr, "dunedig: cannot write the screenshot %s\n", file.c_str());
            status = 1;
        }
    };

    if (app.applicationDidFinishLaunching()) {
        MouseFingers mouse(options.windowSize);
        bool background = false;
        double last = Clock::monotonicSeconds();
        while (!director->isEndRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                EventDispatcher& dispatcher = *director->getEventDispatcher();
                handleMouse(e, mouse, dispatcher);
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
    renderer.reset();
    context.reset();
    SDL_Quit();
    return status;
}

}  // namespace engine
