#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LaunchSetup.h"
#include "app/players/ChosenPlayer.h"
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
    dunedig::ChosenPlayer player(options, checked.launch->seed);
    engine::InputDriver* driver = player.driver();

    int status = 0;
    {
        dunedig::AppDelegate app;
        // The application object shuts the audio engine down when it goes.
        status = options.headless ? engine::runHeadless(app, options, std::move(checked.launch->script), driver)
                                  : engine::runDesktop(app, options, std::move(checked.launch->script), driver);
    }
    return player.finish(status);
}
