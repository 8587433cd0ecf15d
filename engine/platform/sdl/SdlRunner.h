#pragma once
// Runs the game in an SDL2 window with a GLES2-compatible context and the real clock,
// until it ends (input: see SdlSession.h).

#include "engine/platform/InputScript.h"
#include "engine/platform/LaunchOptions.h"

namespace engine {

class Application;

/// Returns the process exit status: 0, or 1 when no window or GL context could be made.
int runDesktop(Application& app, const LaunchOptions& options, InputScript script);

}  // namespace engine
