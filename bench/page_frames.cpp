// Frame time of every page of the game, each played as a child plays it (bench/support/
// PagePlayers.cpp): splash, menu, gate, parents' page, map, the four entrances, dig,
// cleaning, puzzle with the sponge washing, notebook, one after the other in one process
// at 2048x976 by default. Every timed frame is one director frame with the GPU finishing
// it, and after each comes a reference frame of two window-sized sprites, so the ratio of
// the two medians holds however loaded the machine is. Draw calls, quads and the pixels
// covered (in whole windows) are the medians of the renderer's own counts.
//
//   bench_page_frames [--frames N] [--size WxH] [--assets DIR] [--seed N] [--page NAME]
//   page_frames page=P size=WxH frames=N ms_median=X ms_p95=Y draw_calls=D quads=Q screens=S
//               baseline_ms_median=B ratio=R renderer=...

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/PagePlayers.h"

int main(int argc, char** argv)
{
    // --page is this program's own; the rest are the shared options.
    std::string only;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && !std::strcmp(argv[i], "--page") && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    benchsupport::Options options;
    if (!benchsupport::parseOptions(int(rest.size()), rest.data(), options)) return 2;
    benchsupport::BenchGame game(options, "bench_page_frames");
    if (!game.ok()) return 1;

    int status = 0;
    for (const benchsupport::PagePlayer& page : benchsupport::allPagePlayers()) {
        if (!only.empty() && page.name != only) continue;
        if (!page.open(game)) {
            std::fprintf(stderr, "bench_page_frames: the page %s cannot be opened\n", page.name.c_str());
            status = 1;
            continue;
        }
        // Played for a second first: caches warm, the first particles out.
        for (int f = 0; f < 60; ++f) {
            page.play(game, f);
            game.frame();
        }
        std::vector<benchsupport::FrameFigures> frames, baseline;
        for (int f = 0; f < options.frames; ++f) {
            page.play(game, 60 + f);
            frames.push_back(game.timedFrame());
            baseline.push_back(game.baselineFrame());
        }
        const benchsupport::FrameSummary s = benchsupport::summarise(frames);
        const benchsupport::FrameSummary b = benchsupport::summarise(baseline);
        std::printf("page_frames page=%s size=%dx%d frames=%zu ms_median=%.3f ms_p95=%.3f draw_calls=%.0f quads=%.0f "
                    "screens=%.2f baseline_ms_median=%.3f ratio=%.2f renderer=%s\n",
                    page.name.c_str(), options.width, options.height, s.frames, s.msMedian, s.msP95,
                    s.drawCallsMedian, s.quadsMedian, s.screensMedian, b.msMedian,
                    b.msMedian > 0 ? s.msMedian / b.msMedian : 0.0, game.rendererName().c_str());
        std::fflush(stdout);
    }
    return status;
}
