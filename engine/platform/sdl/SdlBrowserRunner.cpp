#ifdef __EMSCRIPTEN__

#include "engine/platform/sdl/SdlBrowserRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"
#include "engine/platform/sdl/BrowserStorage.h"
#include "engine/platform/sdl/SdlSession.h"

namespace engine {

namespace {

struct BrowserGame {
    std::unique_ptr<Application> app;
    std::unique_ptr<SdlSession> session;
};

// The one game of the page; it lives from startInBrowser to the end of the game.
BrowserGame* gGame = nullptr;

void frame()
{
    if (gGame->session->step()) return;
    emscripten_cancel_main_loop();
    // The session's scenes may still call into the application as they go.
    gGame->session.reset();
    gGame->app.reset();
    delete gGame;
    gGame = nullptr;
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

}  // namespace

Size2 pageCanvasSize(float maxLongerSide)
{
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth < 1 || cssHeight < 1) {
        return {1024.f, 768.f};
    }
    double width = cssWidth * emscripten_get_device_pixel_ratio();
    double height = cssHeight * emscripten_get_device_pixel_ratio();
    double shrink = std::min(1.0, maxLongerSide / std::max(width, height));
    return {static_cast<float>(std::round(width * shrink)), static_cast<float>(std::round(height * shrink))};
}

bool startInBrowser(std::unique_ptr<Application> app, const LaunchOptions& options)
{
    if (gGame) return false;
    keepWritableFolderInPage();
    auto game = std::make_unique<BrowserGame>();
    game->app = std::move(app);
    game->session = SdlSession::start(*game->app, options, {});
    if (!game->session) return false;
    gGame = game.release();
    // 0 frames per second: one step per animation frame. Not an endless loop in main:
    // main returns, and the runtime stays for the frames.
    emscripten_set_main_loop(frame, 0, false);
    return true;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
