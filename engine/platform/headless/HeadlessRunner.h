#pragma once
// Runs the game without a display: offscreen GL, the virtual clock (every frame is
// exactly the animation interval), recorded audio, scripted input, screenshots.

#include "engine/platform/InputScript.h"
#include "engine/platform/LaunchOptions.h"

namespace engine {

class Application;
class InputDriver;

/// Runs until --run-for game seconds have passed, or the game ends itself; without
/// --run-for, until one second after the script's last event (ten seconds with no script),
/// or, with a `driver`, until the driver (or the game) ends the run. The driver, when
/// given, hears of every frame after the script; it must outlive the call.
/// Returns the process exit status: 0, or 1 when the GL context or a screenshot failed.
int runHeadless(Application& app, const LaunchOptions& options, InputScript script, InputDriver* driver = nullptr);

}  // namespace engine
