// Frame time of the expedition map while the player flicks it: the real map page at
// 2048x976 (by default) on a headless GL context, a flick of three 70-pixel moves every
// half second, alternating left and right, so the map glides, decays and drifts back
// from its border most of the time. Each timed frame is one director frame (the map's
// update, timers, actions, scene visit and draw) plus the GPU finishing it.
//
//   bench_map_frame [--frames N] [--size WxH] [--assets DIR]
//   map_frame size=WxH frames=N ms_per_frame_median=X ms_per_frame_p95=Y moving_frames=M renderer=...

#include "bench/PageFrameBench.h"
#include "engine/input/EventDispatcher.h"
#include "pages/map/MapPageLayer.h"

int main(int argc, char** argv)
{
    pagebench::Options o;
    if (!pagebench::parseArgs(argc, argv, o)) return 2;
    pagebench::HeadlessGame game(o, "bench_map_frame");
    if (!game.ok()) return 1;

    dunedig::MapPageLayer* map = dunedig::MapPageLayer::create();
    if (!map) {
        std::fprintf(stderr, "bench_map_frame: the map page cannot be made (assets at %s?)\n", game.assetRoot().c_str());
        return 1;
    }
    game.run(map);
    game.frames(360);  // entry animation and first glide over

    engine::EventDispatcher* input = game.director()->getEventDispatcher();
    std::vector<double> ms;
    float direction = -1.f;
    int movingFrames = 0;
    for (int f = 0; f < o.frames; ++f) {
        const int phase = f % 30;
        const engine::Point2 from{o.width / 2.f, o.height / 2.f};
        if (phase == 0) input->dispatchTouchEvent(engine::TouchPhase::Began, {0, from});
        if (phase >= 1 && phase <= 3) {
            input->dispatchTouchEvent(engine::TouchPhase::Moved, {0, from + engine::Point2{70.f * direction * phase, 0.f}});
        }
        if (phase == 4) {
            input->dispatchTouchEvent(engine::TouchPhase::Ended, {0, from + engine::Point2{210.f * direction, 0.f}});
            direction = -direction;
        }
        const engine::Point2 before = map->getMap()->getPosition();
        ms.push_back(game.timedFrame());
        if (map->getMap()->getPosition() != before) ++movingFrames;
    }
    std::printf("map_frame size=%dx%d frames=%d ms_per_frame_median=%.3f ms_per_frame_p95=%.3f moving_frames=%d renderer=%s\n",
                o.width, o.height, o.frames, pagebench::percentile(ms, 0.5), pagebench::percentile(ms, 0.95), movingFrames,
                game.rendererName().c_str());
    return 0;
}
