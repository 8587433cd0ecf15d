#pragma once
// What a node reaches outside itself: timers, actions, listeners, pictures, the
// renderer and the window size. The runtime (the director) owns the services and
// installs a context while it lives; the scene module only knows these interfaces,
// so nothing here depends on the modules that implement them.
//
// Without an installed context (before the director starts, while it tears down)
// a node does nothing outside itself: timers and actions are not started, pictures
// do not load, and a scene or layer takes the size of no window.

#include <cstddef>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Action;
class EventListener;
class Node;
class Renderer;
class Scheduler;
class Texture2D;
class TextureCache;

/// The action manager as a node sees it. `Action` is opaque here: the actions
/// module defines it and implements this interface.
class ActionService {
public:
    /// Starts `action` on `target` (both retained while it runs). `paused` applies when
    /// the target has no running actions yet.
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeAllActionsFromTarget(const Node* target) = 0;
    /// Removes the first action with `tag` on `target`.
    virtual void removeActionByTag(int tag, const Node* target) = 0;
    virtual void removeAllActionsByTag(int tag, const Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual std::size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(const Node* target) = 0;
    virtual void resumeTarget(const Node* target) = 0;

protected:
    ~ActionService() = default;
};

/// The event dispatcher as a node sees it; the input module implements it.
class ListenerService {
public:
    /// Binds `listener` (retained while registered) to `node` (held weakly). False for null
    /// arguments or a listener registered already.
    virtual bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) = 0;
    virtual void removeEventListener(EventListener* listener) = 0;
    /// Listeners bound to `target` (and, when `recursive`, to its descendants).
    virtual void removeEventListenersForTarget(const Node* target, bool recursive) = 0;
    virtual void pauseEventListenersForTarget(const Node* target, bool recursive) = 0;
    virtual void resumeEventListenersForTarget(const Node* target, bool recursive) = 0;

protected:
    ~ListenerService() = default;
};

/// The services of one runtime. Pointers are not owned; any may be null (the renderer is
/// until the platform attaches one).
struct SceneContext {
    Scheduler* scheduler = nullptr;
    ActionService* actions = nullptr;
    ListenerService* listeners = nullptr;
    TextureCache* textureCache = nullptr;
    Renderer* renderer = nullptr;
    /// Window size in points (= pixels).
    Size2 winSize;

    /// The installed context, or null. Main thread only, as are the services.
    static SceneContext* current();
    /// Installs `context` (not owned; null uninstalls). The runtime calls it.
    static void install(SceneContext* context);

    /// The installed texture cache, or null.
    static TextureCache* textures();
    /// `file` through the installed texture cache; null without one or when it does not load.
    static Texture2D* loadTexture(const std::string& file);
};

}  // namespace engine
