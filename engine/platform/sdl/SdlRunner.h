#pragma once
// Runs the game in an SDL2 window with a GLES2-compatible context and the real clock.
//
// Input: the left mouse button is finger 0. Holding Ctrl (or Shift) while pressing
// adds finger 1 at the mouse position mirrored around the window centre, so a drag
// pinches. Esc and Backspace are the back key; closing the window ends the game;
// minimising it sends the game to the background.

#include "engine/platform/InputScript.h"
#include "engine/platform/LaunchOptions.h"

namespace engine {

class Application;

/// Returns the process exit status: 0, or 1 when no window or GL context could be made.
int runDesktop(Application& app, const LaunchOptions& options, InputScript script);

}  // namespace engine
