#include "engine/runtime/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/SceneDrawer.h"
#include "engine/runtime/transitions/TransitionScene.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {
Director* gDirector = nullptr;
}  // namespace

Director* Director::getInstance()
{
    if (!gDirector) gDirector = new Director();
    return gDirector;
}

bool Director::hasInstance() { return gDirector && SceneContext::current() == &gDirector->context_; }

void Director::destroyInstance()
{
    if (!gDirector) return;
    Director* director = gDirector;
    director->cutShortTransition(nullptr);
    if (director->runningScene_) {
        director->runningScene_->onExitTransitionDidStart();
        director->runningScene_->onExit();
        director->runningScene_->cleanup();
    }
    director->runningScene_.reset();
    director->nextScene_.reset();
    AutoreleasePool::instance().drain();
    director->actionManager_->removeAllActions();
    // Sheet frames and animations hold textures of this director's GL context.
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    AutoreleasePool::instance().drain();
    director->context_.textureCache = nullptr;
    director->textureCache_.reset();
    // Nodes freed with the services below must not call into them.
    SceneContext::install(nullptr);
    delete director;
    gDirector = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>())
{
    // Safe on the cache's worker thread: FileUtils locks its lookups.
    textureCache_->setFileLoader([](const std::string& name) {
        auto bytes = FileUtils::getInstance().getDataFromFile(name);
        return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
    });
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(actions, Scheduler::kSystemPriority, false, [actions](float dt) { actions->update(dt); });
    context_.scheduler = scheduler_.get();
    context_.actions = actionManager_.get();
    context_.listeners = eventDispatcher_.get();
    context_.textureCache = textureCache_.get();
    context_.winSize = {1024.f, 768.f};
    SceneContext::install(&context_);
}

Director::~Director() = default;

void Director::setAnimationInterval(double seconds)
{
    if (seconds > 0.0) animationInterval_ = seconds;
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (scene) nextScene_ = scene;
}

// A transition is over once it brings in its scene. Asked for any other scene (or torn
// down) before that, it ends at once and the scene it was bringing becomes the running
// one, which then leaves like any other: every scene that showed hears its exit.
void Director::cutShortTransition(Scene* incoming)
{
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get());
    if (!transition || incoming == transition->getInScene()) return;
    RefPtr<Scene> keepTransition = transition;
    RefPtr<Scene> broughtIn = transition->getInScene();
    transition->onExitTransitionDidStart();
    transition->onExit();
    transition->cleanup();
    runningScene_ = broughtIn;
}

void Director::setNextScene()
{
    RefPtr<Scene> incoming = std::move(nextScene_);
    nextScene_.reset();
    cutShortTransition(incoming.get());
    // A transition takes over the exit of the scene it leaves, and has already entered
    // the scene it brings.
    bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
    bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming.get()) != nullptr;
    if (runningScene_ && !incomingIsTransition) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_ = incoming;
    if (runningScene_ && !runningIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::mainLoop(float dt)
{
    Clock::instance().advance(dt);
    ++totalFrames_;
    // Audio first, so that sounds started by this frame's logic carry this frame's time.
    AudioEngine::instance().update(Clock::instance().gameTime());
    if (!paused_) scheduler_->update(dt);
    // On the virtual clock a picture arrives at a fixed frame, whatever the machine's speed.
    textureCache_->setFrameLocked(Clock::instance().isVirtual());
    textureCache_->update();  // uploads pictures decoded in the background
    if (nextScene_) setNextScene();
    drawScene();
    AutoreleasePool::instance().drain();
}

void Director::drawScene()
{
    if (!context_.renderer || !runningScene_) return;
    drawSceneWith(*context_.renderer, *runningScene_, context_.winSize);
    if (firstFrameCallback_) {
        finishDrawing(*context_.renderer);
        std::function<void()> callback = std::move(firstFrameCallback_);
        firstFrameCallback_ = nullptr;
        callback();
    }
}

}  // namespace engine
