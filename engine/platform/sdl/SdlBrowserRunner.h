#pragma once
// Runs the game in the web page's canvas (the browser build only).
//
// The browser owns the frame loop: the session takes one step on each of the page's
// animation frames, so nothing blocks and no stack has to be saved between frames. The
// page stops the frames of a hidden tab, which the session tells the game as going to
// the background. When the game ends, the page's `Module.onGameEnded()` is called.

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/platform/LaunchOptions.h"

namespace engine {

class Application;

/// The canvas's size on the page in device pixels (its CSS size times the device-pixel
/// ratio), shrunk to at most `maxLongerSide` on its longer side, since the pictures are
/// drawn for screens of that size and more pixels only cost frame time.
Size2 pageCanvasSize(float maxLongerSide);

/// Starts the game and returns at once; the frames then come from the browser. Takes
/// `app` and keeps it until the game ends. False (message printed) when it cannot start.
bool startInBrowser(std::unique_ptr<Application> app, const LaunchOptions& options);

}  // namespace engine
