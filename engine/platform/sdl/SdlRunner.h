#pragma once
// Runs the game in an SDL2 window with a GLES2-compatible context and the real clock,
// until it ends (input: see SdlSession.h).

#include "engine/platform/InputScript.h"
#include "engine/platform/LaunchOptions.h"

namespace engine {

class Application;
class InputDriver;

/// `driver`, when given, is the program's own input beside the person's (it must outlive
/// the call). Returns the process exit status: 0, or 1 when no window or GL context could be made.
int runDesktop(Application& app, const LaunchOptions& options, InputScript script, InputDriver* driver = nullptr);

}  // namespace engine
