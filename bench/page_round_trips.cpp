// Long page round trips: menu -> map -> a site's entrance, dig, cleaning and puzzle pages ->
// map, again and again, each page left through its own curtains after a tap and a drag on it,
// the sites taken in turn. On the map of every round the live objects must be what they were
// on the map after the first round of the same site, and the resident memory must stop
// growing: the figures of round 100 and of the last round are printed side by side. Drawn on the null backend so no
// GL driver adds to the memory; virtual clock, recorded audio, a throwaway data folder.
//
//   bench_page_round_trips [--rounds N] [--seconds S] [--assets DIR]
//   page_round_trips round=R rss_kb=K live="nodes ..., sounds S"     (every 100 rounds)
//   page_round_trips rounds=N seconds_per_page=S baseline="..." rounds_off_baseline=M
//       rss_kb_round_100=A rss_kb_last=B growth_percent=G game_seconds=T wall_seconds=W
// Exit status 1 when a round's map was off the baseline or memory grew by more than 5 %.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/players/RunReport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullBackend.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/base/LiveObjects.h"
#include "framework/layers/TransitionTypes.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "game/GameManager.h"
#include "pages/map/MapEntrances.h"

namespace {

struct Options {
    int rounds = 1000;
    double seconds = 1.5;  // game time on each page once its curtains are open
    std::string assets = DUNEDIG_SOURCE_DIR "/assets";
};

bool parseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--rounds") && v) {
            o.rounds = std::atoi(v);
            ++i;
        } else if (!std::strcmp(a, "--seconds") && v) {
            o.seconds = std::atof(v);
            ++i;
        } else if (!std::strcmp(a, "--assets") && v) {
            o.assets = v;
            ++i;
        } else {
            return false;
        }
    }
    return o.rounds > 0 && o.seconds > 0.0;
}

constexpr int kSites = 14;
constexpr engine::Size2 kWindow{1024.f, 768.f};

engine::Director* director() { return engine::Director::getInstance(); }

void frames(int count)
{
    for (int f = 0; f < count; ++f) director()->mainLoop(static_cast<float>(director()->getAnimationInterval()));
}

void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

dunedig::VORLA_PageLayer* runningPage()
{
    engine::Scene* scene = director()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* page = dynamic_cast<dunedig::VORLA_PageLayer*>(child)) return page;
    }
    return nullptr;
}

// Frames until a page of `name` takes input (its curtains are open); false after a minute.
bool awaitPage(const std::string& name)
{
    for (int f = 0; f < 60 * 60; ++f) {
        dunedig::VORLA_PageLayer* page = runningPage();
        if (page && page->getPageClassName() == name && dunedig::VORLA_PageLayer::isApplicationInputEnabled()) return true;
        frames(1);
    }
    return false;
}

// A tap and a short drag in the middle of the page, then the rest of its time.
void touch(double pageSeconds)
{
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    const engine::Point2 middle{kWindow.width / 2.f, kWindow.height / 2.f};
    dispatcher->dispatchTouchEvent(engine::TouchPhase::Began, engine::TouchPoint{0, middle});
    frames(5);
    dispatcher->dispatchTouchEvent(engine::TouchPhase::Ended, engine::TouchPoint{0, middle});
    frames(15);
    dispatcher->dispatchTouchEvent(engine::TouchPhase::Began, engine::TouchPoint{0, middle});
    for (int f = 1; f <= 20; ++f) {
        dispatcher->dispatchTouchEvent(engine::TouchPhase::Moved, engine::TouchPoint{0, {middle.x + 8.f * f, middle.y}});
        frames(1);
    }
    dispatcher->dispatchTouchEvent(engine::TouchPhase::Ended, engine::TouchPoint{0, {middle.x + 160.f, middle.y}});
    seconds(pageSeconds);
}

// Leaves the running page for `type` through its curtains; false when `name` never came.
bool go(int type, const std::string& name, double pageSeconds)
{
    dunedig::VORLA_PageLayer* page = runningPage();
    if (!page) return false;
    page->runScene(type, true, dunedig::TRANSITION_CURTAINS);
    if (!awaitPage(name)) {
        dunedig::VORLA_PageLayer* now = runningPage();
        std::fprintf(stderr, "page_round_trips: %s did not come (showing %s)\n", name.c_str(),
                     now ? now->getPageClassName().c_str() : "no page");
        return false;
    }
    touch(pageSeconds);
    return true;
}

// One round from the map back to the map through the pages of `site`.
bool round(int site, double pageSeconds)
{
    dunedig::GameManager::sharedInstance().setKey(site);
    const dunedig::SceneTypes entrance = dunedig::entrancePageForSite(site).value_or(dunedig::SCENE_PIRAMIDE);
    return go(dunedig::SCENE_GAME_SELECTOR, "GameSelectorPageLayer", pageSeconds) &&
           go(dunedig::SCENE_MAP, "MapPageLayer", pageSeconds) &&
           go(entrance, dunedig::SceneCatalogue::pageClassName(entrance), pageSeconds) &&
           go(dunedig::SCENE_DIG, "DigPageLayer", pageSeconds) && go(dunedig::SCENE_CLEAN, "CleanPageLayer", pageSeconds) &&
           go(dunedig::SCENE_BONES, "BonesPageLayer", pageSeconds) && go(dunedig::SCENE_MAP, "MapPageLayer", pageSeconds);
}

// Rounds from the map back to the map; counts the rounds whose map was off the live objects
// after the first round of the same site (the pages' texture cache keeps a picture or two of
// the site last played), and notes the resident memory after round 100 and the last.
struct Result {
    int rounds = 0;
    int offBaseline = 0;
    std::vector<dunedig::LiveObjects> baseline;  // the map after each site's first round
    long rssAt100 = 0;
    long rssLast = 0;
    bool failed = false;
};

Result roundTrips(const Options& o)
{
    Result result;
    dunedig::AppDelegate app;  // the splash, then the main menu
    if (!app.applicationDidFinishLaunching() || !awaitPage("GameSelectorPageLayer") ||
        !go(dunedig::SCENE_MAP, "MapPageLayer", o.seconds)) {
        std::fprintf(stderr, "page_round_trips: the game did not reach the map\n");
        result.failed = true;
    }
    for (int r = 1; !result.failed && r <= o.rounds; ++r) {
        if (!round((r - 1) % kSites + 1, o.seconds)) {
            result.failed = true;
            break;
        }
        const dunedig::LiveObjects live = dunedig::countLiveObjects();
        if (r <= kSites) result.baseline.push_back(live);
        if (!(live == result.baseline[(r - 1) % kSites]) && ++result.offBaseline <= 10) {
            std::printf("page_round_trips round=%d off the baseline: live=\"%s\"\n", r,
                        dunedig::describeLiveObjects(live).c_str());
        }
        result.rssLast = dunedig::residentKilobytes();
        if (r == 100) result.rssAt100 = result.rssLast;
        if (r % 100 == 0) {
            std::printf("page_round_trips round=%d rss_kb=%ld live=\"%s\"\n", r, result.rssLast,
                        dunedig::describeLiveObjects(live).c_str());
            std::fflush(stdout);
        }
        result.rounds = r;
    }
    // Scenes go before the application object, as in the program.
    engine::Director::destroyInstance();
    engine::AutoreleasePool::instance().drain();
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--rounds N] [--seconds S] [--assets DIR]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("page_round_trips_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    engine::Clock::instance().useVirtual();
    engine::Random::seedArc4(1);
    engine::Random::srand(1);
    engine::FileUtils::getInstance().setAssetRoot(o.assets);
    engine::FileUtils::getInstance().setWritablePath(data.string());
    engine::UserDefault::getInstance().setDirectory(data.string());
    engine::PlatformInfo::getInstance().setWindowSize(kWindow);
    engine::AudioEngine::instance().useRecording();
    engine::Renderer renderer;
    if (!renderer.init(std::make_unique<engine::NullBackend>(), 0, int(kWindow.width), int(kWindow.height))) return 1;
    director()->setRenderer(&renderer);
    director()->setWinSize(kWindow);

    const auto start = std::chrono::steady_clock::now();
    const Result r = roundTrips(o);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double growth =
        r.rssAt100 > 0 ? 100.0 * static_cast<double>(r.rssLast - r.rssAt100) / static_cast<double>(r.rssAt100) : 0.0;
    std::string baseline;
    for (const dunedig::LiveObjects& site : r.baseline) baseline += (baseline.empty() ? "" : "; ") + dunedig::describeLiveObjects(site);
    std::printf("page_round_trips rounds=%d seconds_per_page=%.1f baseline=\"%s\" rounds_off_baseline=%d "
                "rss_kb_round_100=%ld rss_kb_last=%ld growth_percent=%.2f game_seconds=%.0f wall_seconds=%.1f\n",
                r.rounds, o.seconds, baseline.c_str(), r.offBaseline, r.rssAt100,
                r.rssLast, growth, engine::Clock::instance().gameTime(), wall);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return r.failed || r.offBaseline > 0 || growth > 5.0 ? 1 : 0;
}
