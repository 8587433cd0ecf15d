// The longest frame of every page change, played from the program's own start: the splash
// giving way to the main menu (every frame from the first to the menu taking touches, so work
// done behind the splash counts), the obelisk opening the map, and then a whole site: the
// map's first trench, its entrance, the dig page, the cleaning page, the puzzle page and back
// to the map, each left the way its own button leaves it. A change runs from the touch that
// starts it until the next page's curtains have opened; every frame is one director frame
// with the GPU finishing it. Between changes each page runs two untimed seconds.
//
// With --loops N the site is played N times; each change then reports the longest frame of
// all its runs and the median of each run's longest, and the peak resident memory is printed
// after the first, the tenth and the last loop. The start (splash, menu, map) prints its own peak
// first; the loops' peak is of the site alone, the start's forgotten.
//
//   bench_page_change [--size WxH] [--assets DIR] [--seed N] [--loops N]
//   page_change change=C size=WxH runs=R frames=F longest_ms=X median_longest_ms=Y renderer=...
//   page_change memory start peak_rss_mb=P rss_mb=R
//   page_change memory loops=L peak_rss_mb=P rss_mb=R
//   page_change page=NAME loop=L textures=N texture_mb=T rss_mb=R peak_rss_mb=P heap_used_mb=H heap_free_mb=F
// (after the first and the last loop, each page once it has run its two seconds: the textures
// the cache holds, width x height x 4, and what the C library's heap holds in use and free)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/PagePlayers.h"
#include "engine/render/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/layers/VORLA_PageLayer.h"
#include "game/GameManager.h"
#include "game/SceneCatalogue.h"
#include "pages/map/MapPageLayer.h"
#include "framework/widgets/VORLA_Button.h"
#include "pages/menu/GameSelectorPageLayer.h"

namespace {

using benchsupport::BenchGame;

struct ChangeFigures {
    std::vector<double> longest;  // one a run
    size_t frames = 0;
};

dunedig::VORLA_PageLayer* runningPage(BenchGame& game)
{
    engine::Scene* scene = game.director().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* page = dynamic_cast<dunedig::VORLA_PageLayer*>(child)) return page;
    }
    return nullptr;
}

/// Times frames until a page named `to` runs and takes touches again; false after 30 s.
bool timeChange(BenchGame& game, const std::string& to, ChangeFigures& figures)
{
    // The untimed frames before the change may still be drawing: their work is not the change's.
    game.finish();
    double longest = 0.0;
    const int limit = 30 * 60;
    for (int f = 0; f < limit; ++f) {
        longest = std::max(longest, game.timedFrame().ms);
        ++figures.frames;
        dunedig::VORLA_PageLayer* page = runningPage(game);
        if (page && page->getPageClassName() == to && game.director().getEventDispatcher()->isEnabled() &&
            !(page->getLeftCurtain() && page->getLeftCurtain()->getParent())) {
            figures.longest.push_back(longest);
            return true;
        }
    }
    std::fprintf(stderr, "bench_page_change: %s did not open within 30 s\n", to.c_str());
    return false;
}

/// Starts VmHWM again from the resident memory of now (false where the kernel cannot).
bool resetPeakMemory()
{
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs) return false;
    const bool written = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && written;
}

/// What the running page holds once it has settled.
void printPageMemory(BenchGame& game, int loop)
{
    dunedig::VORLA_PageLayer* page = runningPage(game);
    engine::TextureCache* cache = game.director().getTextureCache();
    if (!page || !cache) return;
    double textureBytes = 0.0;
    for (const std::string& key : cache->keys()) {
        const engine::Texture2D* texture = cache->getTextureForKey(key);
        textureBytes += double(texture->width()) * texture->height() * 4.0;
    }
    const benchsupport::Memory memory = benchsupport::residentMemory();
    double used = 0.0, free = 0.0;
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    used = double(heap.uordblks + heap.hblkhd);
    free = double(heap.fordblks);
#endif
    const double mb = 1024.0 * 1024.0;
    std::printf("page_change page=%s loop=%d textures=%zu texture_mb=%.1f rss_mb=%.1f peak_rss_mb=%.1f heap_used_mb=%.1f heap_free_mb=%.1f\n",
                page->getPageClassName().c_str(), loop, cache->size(), textureBytes / mb, memory.currentMb, memory.peakMb,
                used / mb, free / mb);
    std::fflush(stdout);
}

/// Leaves the running page for `scene` as its own forward or back button does.
bool leaveFor(BenchGame& game, int scene)
{
    dunedig::VORLA_PageLayer* page = runningPage(game);
    if (!page) return false;
    page->runScene(scene, true, dunedig::TRANSITION_CURTAINS);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int loops = 1;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && !std::strcmp(argv[i], "--loops") && i + 1 < argc) {
            loops = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        rest.push_back(argv[i]);
    }
    benchsupport::Options options;
    if (!benchsupport::parseOptions(int(rest.size()), rest.data(), options)) return 2;
    BenchGame game(options, "bench_page_change");
    if (!game.ok() || !game.launch()) return 1;

    std::vector<std::string> order;
    std::map<std::string, ChangeFigures> changes;
    auto change = [&](const std::string& name) -> ChangeFigures& {
        if (!changes.count(name)) order.push_back(name);
        return changes[name];
    };

    if (!timeChange(game, "GameSelectorPageLayer", change("splash-menu"))) return 1;
    game.step(2.0);
    printPageMemory(game, 0);
    auto* menu = dynamic_cast<dunedig::GameSelectorPageLayer*>(runningPage(game));
    if (!menu) return 1;
    game.down(BenchGame::centreOf(*menu->getObelisk()));
    game.up();
    if (!timeChange(game, "MapPageLayer", change("menu-map"))) return 1;
    {
        const benchsupport::Memory memory = benchsupport::residentMemory();
        std::printf("page_change memory start peak_rss_mb=%.1f rss_mb=%.1f\n", memory.peakMb, memory.currentMb);
        if (!resetPeakMemory()) std::fprintf(stderr, "bench_page_change: the peak could not be reset; the loops' includes the start\n");
    }

    for (int loop = 1; loop <= loops; ++loop) {
        const bool report = loop == 1 || loop == loops;
        game.step(2.0);
        if (report) printPageMemory(game, loop);
        auto* map = dynamic_cast<dunedig::MapPageLayer*>(runningPage(game));
        if (!map || map->getTrenches().empty()) return 1;
        map->cunettaClick(map->getTrenches().front());
        dunedig::VORLA_PageLayer* entrance = nullptr;
        {
            ChangeFigures& figures = change("map-entrance");
            // Whichever entrance the first site has.
            const int scene = runningPage(game)->getSceneToRun();
            if (!timeChange(game, dunedig::SceneCatalogue::pageClassName(scene), figures)) return 1;
            entrance = runningPage(game);
        }
        const struct {
            int scene;
            const char* name;
            const char* page;
        } road[] = {{dunedig::SCENE_DIG, "entrance-dig", "DigPageLayer"},
                    {dunedig::SCENE_CLEAN, "dig-clean", "CleanPageLayer"},
                    {dunedig::SCENE_BONES, "clean-puzzle", "BonesPageLayer"},
                    {dunedig::SCENE_MAP, "puzzle-map", "MapPageLayer"}};
        (void)entrance;
        for (const auto& step : road) {
            game.step(2.0);
            if (report) printPageMemory(game, loop);
            if (!leaveFor(game, step.scene) || !timeChange(game, step.page, change(step.name))) return 1;
        }
        if (loop == 1 || loop == 10 || loop == loops) {
            const benchsupport::Memory memory = benchsupport::residentMemory();
            std::printf("page_change memory loops=%d peak_rss_mb=%.1f rss_mb=%.1f\n", loop, memory.peakMb, memory.currentMb);
            std::fflush(stdout);
        }
    }

    for (const std::string& name : order) {
        const ChangeFigures& figures = changes[name];
        std::printf("page_change change=%s size=%dx%d runs=%zu frames=%zu longest_ms=%.3f median_longest_ms=%.3f renderer=%s\n",
                    name.c_str(), options.width, options.height, figures.longest.size(), figures.frames,
                    benchsupport::percentile(figures.longest, 1.0), benchsupport::percentile(figures.longest, 0.5),
                    game.rendererName().c_str());
    }
    return 0;
}
