// main() of the browser build: the game in the page's canvas, its frames from the browser.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/BrowserLaunch.h"
#include "app/LaunchSetup.h"
#include "engine/platform/sdl/SdlBrowserRunner.h"

namespace {

// The pictures are drawn for screens 2048 pixels wide.
constexpr float kLargestCanvasSide = 2048.f;

}  // namespace

int main(int argc, char** argv)
{
    dunedig::BrowserArguments page = dunedig::browserArguments(std::vector<std::string>(argv + 1, argv + argc),
                                                               engine::pageCanvasSize(kLargestCanvasSide));
    if (!page.error.empty()) {
        std::fprintf(stderr, "%s\n", page.error.c_str());
        return 2;
    }
    dunedig::LaunchSetupResult checked = dunedig::checkLaunch(page.args);
    if (!checked.launch) {
        std::fprintf(stderr, "%s\n", checked.message.c_str());
        return 2;
    }
    std::string message;
    if (!dunedig::applyLaunch(*checked.launch, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    return engine::startInBrowser(std::make_unique<dunedig::AppDelegate>(), checked.launch->options) ? 0 : 1;
}
