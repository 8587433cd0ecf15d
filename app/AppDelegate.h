#pragma once
// The application object the platform drives: start-up, background, foreground.

#include "engine/platform/Application.h"

namespace dunedig {

class AppDelegate : public engine::Application {
public:
    /// Posted to every page when the game goes to the background / comes back.
    static constexpr const char* kEnterBackgroundNotification = "NOTIFY_EnterBackground";
    static constexpr const char* kEnterForegroundNotification = "NOTIFY_EnterForeground";
    /// Stored settings of the start sequence.
    static constexpr const char* kFirstRunKey = "UDEF_FIRSTRUN";
    static constexpr const char* kLastVersionKey = "LAST_VERSION_INSTALLED";
    static constexpr const char* kNoVersion = "0.0";

    AppDelegate() = default;
    /// Shuts the engine's audio down (closing the sound device).
    ~AppDelegate() override;

    /// 8 bits a colour channel and alpha, 24-bit depth, 8-bit stencil, no multisampling.
    engine::GLContextAttrs initGLContextAttrs() override;
    /// Fills the scene catalogue, sets the frame interval, runs the version migration of
    /// the progress file after an update, clears the first-run flag and shows the splash.
    bool applicationDidFinishLaunching() override;
    /// Stops timers and actions, pauses every sound, posts kEnterBackgroundNotification.
    void applicationDidEnterBackground() override;
    /// Restarts them, resumes the sounds, flushes the stored settings, posts kEnterForegroundNotification.
    void applicationWillEnterForeground() override;

    /// What the start sequence read from "UDEF_FIRSTRUN" (true before it ran).
    bool wasFirstRun() const { return firstRun_; }

private:
    bool firstRun_ = true;
};

}  // namespace dunedig
