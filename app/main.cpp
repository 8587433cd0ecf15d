#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LaunchSetup.h"
#include "app/players/AutoPlayer.h"
#include "app/players/MonkeyPlayer.h"
#include "app/players/RunReport.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/platform/sdl/SdlRunner.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    dunedig::LaunchSetupResult checked = dunedig::checkLaunch(args);
    if (!checked.launch) {
        std::fprintf(checked.exitStatus == 0 ? stdout : stderr, "%s\n", checked.message.c_str());
        return checked.exitStatus;
    }
    std::string message;
    if (!dunedig::applyLaunch(*checked.launch, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    const engine::LaunchOptions& options = checked.launch->options;
    std::optional<dunedig::AutoPlayer> autoPlayer;
    std::optional<dunedig::MonkeyPlayer> monkey;
    engine::InputDriver* driver = nullptr;
    if (options.autoplay) {
        driver = &autoPlayer.emplace(
            dunedig::AutoPlayer::Settings{options.windowSize, options.autoplaySites, options.pageShotsDir});
    } else if (options.monkeyEvents) {
        driver = &monkey.emplace(options.windowSize, *options.monkeyEvents, checked.launch->seed);
    }

    int status = 0;
    {
        dunedig::AppDelegate app;
        // The application object shuts the audio engine down when it goes.
        status = options.headless ? engine::runHeadless(app, options, std::move(checked.launch->script), driver)
                                  : engine::runDesktop(app, options, std::move(checked.launch->script), driver);
    }
    if (autoPlayer) {
        dunedig::printRunReport(*autoPlayer);
        status = std::max(status, autoPlayer->exitStatus());
    } else if (monkey) {
        dunedig::printRunReport(*monkey);
    }
    return status;
}
