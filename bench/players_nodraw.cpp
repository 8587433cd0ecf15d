// A built-in player's run as `dunedig --headless --autoplay` or `--monkey N` makes it (the
// same options, checks, players and report), drawn on the null backend: no GL context, so
// the figure is the game's own work, and a run is quick enough to repeat hundreds of times
// (bench/asset_sweep.py with a damaged pack) or to send a hundred thousand monkey events.
//
//   bench_players_nodraw (--autoplay [--autoplay-sites N] | --monkey N) [--assets DIR] [--data DIR] [--seed S] ...
//   (the program's report) then: players_nodraw game_seconds=G wall_seconds=W
// Exit status: the program's (0 played through, 1 held up, 2 bad options).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LaunchSetup.h"
#include "app/players/ChosenPlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullBackend.h"
#include "engine/runtime/Director.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--headless") == args.end()) args.push_back("--headless");
    dunedig::LaunchSetupResult checked = dunedig::checkLaunch(args);
    if (!checked.launch) {
        std::fprintf(checked.exitStatus == 0 ? stdout : stderr, "%s\n", checked.message.c_str());
        return checked.exitStatus;
    }
    const engine::LaunchOptions& options = checked.launch->options;
    if (!options.autoplay && !options.monkeyEvents) {
        std::fprintf(stderr, "bench_players_nodraw: give --autoplay or --monkey N\n");
        return 2;
    }
    std::string message;
    if (!dunedig::applyLaunch(*checked.launch, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    auto renderer = std::make_unique<engine::Renderer>();
    const int width = static_cast<int>(options.windowSize.width);
    const int height = static_cast<int>(options.windowSize.height);
    if (!renderer->init(std::make_unique<engine::NullBackend>(), 0, width, height)) return 1;

    dunedig::ChosenPlayer player(options, checked.launch->seed);
    engine::InputDriver* driver = player.driver();
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    double gameSeconds = 0.0;
    {
        dunedig::AppDelegate app;
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(renderer.get());
        if (!app.applicationDidFinishLaunching()) status = 1;
        while (status == 0 && !director->isEndRequested()) {
            director->mainLoop(static_cast<float>(director->getAnimationInterval()));
            const double now = engine::Clock::instance().gameTime();
            if (options.runFor && now >= *options.runFor) break;
            driver->afterFrame(now);
        }
        gameSeconds = engine::Clock::instance().gameTime();
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
    }
    renderer.reset();  // its own white texture goes with it, before the count of what is left
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    status = player.finish(status);
    std::printf("players_nodraw game_seconds=%.1f wall_seconds=%.1f\n", gameSeconds, wall);
    return status;
}
