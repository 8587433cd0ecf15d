#include "app/AppDelegate.h"

#include <string>

#include "app/splash/VORLA_Splash.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/services/Promotion.h"
#include "framework/services/Trace.h"
#include "framework/services/VORLA_Bridge.h"
#include "game/GameManager.h"
#include "pages/PageTable.h"

namespace dunedig {

AppDelegate::~AppDelegate() { engine::AudioEngine::instance().shutdown(); }

engine::GLContextAttrs AppDelegate::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisampleSamples = 0;
    return attrs;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    installPageTable();
    // The drawing view exists already: every platform runner makes it before calling us.
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    Promotion::loadConfiguration();

    auto& settings = engine::UserDefault::getInstance();
    firstRun_ = settings.getBoolForKey(kFirstRunKey, true);

    const std::string hostVersion = VORLA_Bridge::sharedBridge()->getAppVersion();
    const bool newVersion = settings.getStringForKey(kLastVersionKey, kNoVersion) != hostVersion;
    if (newVersion) {
        settings.setStringForKey(kLastVersionKey, hostVersion);
        GameManager::updateFoundFile();
    }
    if (firstRun_) settings.setBoolForKey(kFirstRunKey, false);
    // One crash-safe write for both keys: a first run sets both, before its first frame.
    if (newVersion || firstRun_) settings.flush();

    engine::Scene* splash = VORLA_Splash::scene();
    if (!splash) return false;
    director->runWithScene(splash);
    if (Trace::getInstance().isOpen()) {
        // The one value of the trace that is the machine's and not the game's.
        director->setFirstFrameCallback([] {
            Trace::getInstance().write("first-frame", {{"ms", engine::Clock::secondsSinceProcessStart() * 1000.0}});
        });
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->pause();
    engine::AudioEngine::instance().pauseAll();
    Trace::getInstance().write("background", nlohmann::json::object());
    engine::NotificationCenter::getInstance().postNotification(kEnterBackgroundNotification);
}

void AppDelegate::applicationWillEnterForeground()
{
    Promotion::reloadConfiguration();
    engine::Director::getInstance()->resume();
    engine::AudioEngine::instance().resumeAll();
    engine::UserDefault::getInstance().flush();
    Trace::getInstance().write("foreground", nlohmann::json::object());
    engine::NotificationCenter::getInstance().postNotification(kEnterForegroundNotification);
}

}  // namespace dunedig
