#include "app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace dunedig {

bool AppDelegate::applicationDidFinishLaunching()
{
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->pause();
    engine::AudioEngine::instance().pauseAll();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->resume();
    engine::AudioEngine::instance().resumeAll();
}

}  // namespace dunedig
