// Resident memory of the expedition map with its music playing through the real mixer (SDL's
// dummy audio driver unless SDL_AUDIODRIVER says otherwise), drawn on the null backend so no
// GL driver adds to the figure. The map page runs for the given game seconds on the virtual
// clock; the mixer plays in real time meanwhile. The music is started before the page is
// made, as the main menu does in the game.
//
//   bench_map_music_memory [--seconds S] [--assets DIR] [--recording]
//   map_music_memory audio=sdl_mixer seconds=S rss_mib=X peak_rss_mib=Y
//
// --recording plays through the recording backend instead (no sound decoded): the figure of
// the page alone, to set the mixer's figure against.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullBackend.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/audio/VORLA_AudioEngine.h"
#include "pages/map/MapPageLayer.h"

namespace {

struct Options {
    double seconds = 20.0;
    std::string assets = DUNEDIG_SOURCE_DIR "/assets";
    bool recording = false;
};

bool parseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--seconds") && v) {
            o.seconds = std::atof(v);
            ++i;
        } else if (!std::strcmp(a, "--assets") && v) {
            o.assets = v;
            ++i;
        } else if (!std::strcmp(a, "--recording")) {
            o.recording = true;
        } else {
            return false;
        }
    }
    return o.seconds > 0.0;
}

/// A "VmRSS:" style line of /proc/self/status, in MiB; -1 when missing.
double statusMiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    }
    return -1.0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--seconds S] [--assets DIR] [--recording]\n", argv[0]);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ignored;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("map_music_" + std::to_string(getpid()));
    std::filesystem::create_directories(data, ignored);

    int status = 0;
    {
        engine::Renderer renderer;
        const engine::Size2 window{1024.f, 768.f};
        if (!renderer.init(std::make_unique<engine::NullBackend>(), 0, int(window.width), int(window.height))) return 1;
        engine::Clock::instance().useVirtual();
        engine::FileUtils::getInstance().setAssetRoot(o.assets);
        engine::FileUtils::getInstance().setWritablePath(data.string());
        engine::UserDefault::getInstance().setDirectory(data.string());
        engine::PlatformInfo::getInstance().setWindowSize(window);
        engine::AudioEngine& audio = engine::AudioEngine::instance();
        if (o.recording) {
            audio.useRecording();
        } else if (!audio.useSdlMixer()) {
            std::fprintf(stderr, "bench_map_music_memory: SDL_mixer cannot open the %s audio driver\n",
                         std::getenv("SDL_AUDIODRIVER"));
            return 1;
        }
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        director->setWinSize(window);

        // The map keeps the music the menu started, as in the game.
        dunedig::VORLA_AudioEngine* music = dunedig::VORLA_AudioEngine::sharedInstance();
        music->setBackgroundMusicVolume(dunedig::MapPageLayer::kMusicVolume);
        music->playBackgroundMusic(dunedig::MapPageLayer::kMusic, true);
        dunedig::MapPageLayer* map = dunedig::MapPageLayer::create();
        if (!map) {
            std::fprintf(stderr, "bench_map_music_memory: the map page cannot be made (assets at %s?)\n",
                         o.assets.c_str());
            status = 1;
        } else {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(map);
            director->runWithScene(scene);
            const double dt = director->getAnimationInterval();
            for (double t = 0.0; t < o.seconds; t += dt) director->mainLoop(float(dt));
            if (audio.getState(music->backgroundMusicId()) != engine::AudioState::kPlaying) {
                std::fprintf(stderr, "bench_map_music_memory: the map's music is not playing\n");
                status = 1;
            }
            std::printf("map_music_memory audio=%s seconds=%.0f rss_mib=%.1f peak_rss_mib=%.1f\n",
                        audio.backend().name(), o.seconds, statusMiB("VmRSS:"), statusMiB("VmHWM:"));
        }
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
        audio.shutdown();
    }
    std::filesystem::remove_all(data, ignored);
    return status;
}
