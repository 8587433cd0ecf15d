#pragma once
// The game in an SDL2 window, one frame at a time: the desktop runner calls `step`
// in a loop and sleeps between frames; the browser calls it from each animation frame.
//
// Input: every finger of a touch screen is a finger of the game. The left mouse button
// is a finger too; holding Ctrl (or Shift) while pressing adds a second one mirrored
// around the window centre, so a drag pinches. The mouse events SDL makes up from
// touches are ignored, so a finger is never counted twice. Esc and Backspace are the
// back key; closing the window ends the game; minimising or hiding it (a hidden
// browser tab) sends the game to the background, and restoring it brings it back.

#include <memory>

#include "engine/platform/InputScript.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/MouseFingers.h"
#include "engine/platform/ScriptPlayer.h"

union SDL_Event;

namespace engine {

class Application;
class Director;
class InputDriver;
class Renderer;
class SdlGraphicsContext;

class SdlSession {
public:
    /// Opens the window and launches the game in it; null (message printed) when no
    /// window or GL context can be made or the application refuses to start.
    /// `app` (and `driver`, the program's own input when given) must outlive the session.
    /// SDL_Init and SDL_Quit belong to the session.
    static std::unique_ptr<SdlSession> start(Application& app, const LaunchOptions& options, InputScript script,
                                             InputDriver* driver = nullptr);
    /// Frees the scenes, the renderer and the GL context, in that order, and quits SDL.
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    /// One frame: the pending events, the game's step by the real time since the last
    /// frame, the script, the driver, the picture. False once the game has asked to end.
    bool step();
    /// Seconds left until the next frame is due; 0 when it is due already.
    double timeToNextFrame() const;
    /// The exit status: 0, or 1 after a failed scripted screenshot.
    int status() const { return status_; }

private:
    SdlSession(Application& app, const LaunchOptions& options, InputScript script, InputDriver* driver);
    void handle(const SDL_Event& e);
    void handleFinger(const SDL_Event& e);
    void enterBackground();
    void enterForeground();
    static int watchLifecycle(void* session, SDL_Event* e);

    Application& app_;
    LaunchOptions options_;
    ScriptPlayer player_;
    InputDriver* driver_ = nullptr;
    MouseFingers mouse_;
    std::unique_ptr<SdlGraphicsContext> context_;
    std::unique_ptr<Renderer> renderer_;
    Director* director_ = nullptr;
    bool sdlStarted_ = false;
    bool background_ = false;
    double lastFrame_ = 0.0;
    double frameStarted_ = 0.0;
    int status_ = 0;
    bool screenshotPending_ = false;  // --screenshot, not written yet
};

}  // namespace engine
