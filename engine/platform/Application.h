#pragma once
// What the platform calls on the game: the entry points of the application object.

namespace engine {

/// The drawing surface the game asks for before the view exists.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisampleSamples = 0;
};

class Application {
public:
    virtual ~Application() = default;
    /// Asked once, before the view is created.
    virtual GLContextAttrs initGLContextAttrs() { return {}; }
    /// Once, after the engine is up: set up and run the first scene. False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The window was hidden or minimised (the phone's home button).
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
