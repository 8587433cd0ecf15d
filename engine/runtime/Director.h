#pragma once
// The frame loop and the services every node reaches: scheduler, actions, input.
// While it lives, the director installs them as the scene context.
//
// One frame (mainLoop): game time advances by dt, timers and actions run
// (unless paused), a pending scene replaces the running one, the scene is
// drawn when a renderer is attached, and the autorelease pool is drained.

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SceneContext.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;

    static Director* getInstance();
    /// True while the director and its services exist (false during teardown).
    static bool hasInstance();
    /// Ends the running scene, drains the autorelease pool and frees every service;
    /// the next getInstance() starts afresh. Tests call it between cases.
    static void destroyInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    /// Pictures by asset name or path (bare names go through FileUtils). Its textures are
    /// freed by destroyInstance, which must therefore run while the GL context is current.
    TextureCache* getTextureCache() const { return textureCache_.get(); }

    /// Not owned; the platform that made the renderer keeps it alive while attached.
    void setRenderer(Renderer* renderer) { context_.renderer = renderer; }
    Renderer* getRenderer() const { return context_.renderer; }

    /// Window size in points (= pixels).
    const Size2& getWinSize() const { return context_.winSize; }
    void setWinSize(const Size2& size) { context_.winSize = size; }

    /// Seconds per frame the platform aims for (1/60 by default).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    /// Shows `scene` at once (no scene may be running yet; otherwise it behaves as replaceScene).
    void runWithScene(Scene* scene);
    /// Swaps in `scene` at the end of the current frame's updates.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    /// The scene asked for and not swapped in yet; null when there is none.
    Scene* getNextScene() const { return nextScene_.get(); }

    /// Stops timers and actions (background); drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    /// Asks the platform to stop the loop after this frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    /// Runs one frame of dt seconds.
    void mainLoop(float dt);

    /// Number of frames run since creation.
    uint64_t getTotalFrames() const { return totalFrames_; }

    /// Called once, right after the next frame that draws a scene has been drawn and the
    /// device has finished it (that frame waits for the device); an empty function removes it.
    void setFirstFrameCallback(std::function<void()> callback) { firstFrameCallback_ = std::move(callback); }

private:
    Director();
    ~Director();
    void setNextScene();
    void cutShortTransition(Scene* incoming);
    void drawScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    SceneContext context_;
    double animationInterval_ = kDefaultAnimationInterval;
    bool paused_ = false;
    bool endRequested_ = false;
    uint64_t totalFrames_ = 0;
    std::function<void()> firstFrameCallback_;
};

}  // namespace engine
