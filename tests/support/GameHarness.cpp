#include "tests/support/GameHarness.h"

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace testsupport {

using namespace engine;

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(const Options& options)
{
    Director::destroyInstance();
    Clock::instance().useVirtual();
    Random::seedArc4(options.seed);
    Random::srand(static_cast<unsigned>(options.seed));
    FileUtils::getInstance().setAssetRoot(options.assetsDir);
    FileUtils::getInstance().setWritablePath(dataDir_.path().string());
    UserDefault::getInstance().setDirectory(dataDir_.path().string());
    PlatformInfo::getInstance().setWindowSize(options.windowSize);
    AudioEngine::instance().useRecording();
    NotificationCenter::getInstance().clear();
    Director::getInstance()->setWinSize(options.windowSize);
}

GameHarness::~GameHarness()
{
    Director::destroyInstance();
    AudioEngine::instance().useRecording();
    NotificationCenter::getInstance().clear();
    AutoreleasePool::instance().drain();
}

double GameHarness::frameInterval() const { return Director::getInstance()->getAnimationInterval(); }

void GameHarness::step(double seconds)
{
    // A frame that lands within a microsecond of the target counts as reaching it.
    int count = static_cast<int>(std::ceil(seconds / frameInterval() - 1e-6));
    frames(count);
}

void GameHarness::frames(int count)
{
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(static_cast<float>(frameInterval()));
}

double GameHarness::time() const { return Clock::instance().gameTime(); }

void GameHarness::run(Scene* scene) { Director::getInstance()->runWithScene(scene); }

Scene* GameHarness::runningScene() const { return Director::getInstance()->getRunningScene(); }

Director& GameHarness::director() const { return *Director::getInstance(); }

void GameHarness::touchDown(int id, Point2 at)
{
    lastLocation_[id & 15] = at;
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Began, TouchPoint{id, at});
}

void GameHarness::touchMove(int id, Point2 to)
{
    lastLocation_[id & 15] = to;
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Moved, TouchPoint{id, to});
}

void GameHarness::touchUp(int id)
{
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Ended,
                                                                       TouchPoint{id, lastLocation_[id & 15]});
}

void GameHarness::touchCancel(int id)
{
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(TouchPhase::Cancelled,
                                                                       TouchPoint{id, lastLocation_[id & 15]});
}

void GameHarness::tap(Point2 at)
{
    touchDown(0, at);
    frames(1);
    touchUp(0);
    frames(1);
}

void GameHarness::drag(Point2 from, Point2 to, double seconds)
{
    int count = std::max(1, static_cast<int>(std::lround(seconds / frameInterval())));
    touchDown(0, from);
    for (int i = 1; i <= count; ++i) {
        frames(1);
        float f = static_cast<float>(i) / static_cast<float>(count);
        touchMove(0, from + (to - from) * f);
    }
    touchUp(0);
    frames(1);
}

void GameHarness::key(KeyCode key)
{
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyEvent(key, true);
    dispatcher->dispatchKeyEvent(key, false);
}

RecordingAudioBackend& GameHarness::audio() const { return *AudioEngine::instance().recording(); }

}  // namespace testsupport
