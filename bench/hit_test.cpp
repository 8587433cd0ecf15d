// Cost of the alpha hit test of a touch object: containsTouchLocation on the mountain
// entrance page's rocks and hole (objects that refuse touches on their transparent pixels),
// at points spread over each, answered from the picture's alpha mask where it can; beside it
// the same points drawn into a one-pixel target and read back (getColorForPoint), which is
// what every touch cost before and what the edges still cost.
//
//   bench_hit_test [--frames N] [--size WxH] [--assets DIR] [--seed N]     (N rounds of points)
//   hit_test objects=K calls=C us_per_call=X mask_us_per_call=M drawn_us_per_call=Y answered_by_mask=S
//            renderer=...
// us_per_call is the hit test as the game runs it (the mask, and drawing where it cannot
// tell); mask_us_per_call the mask's own answer alone.

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/PagePlayers.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "game/GameManager.h"
#include "game/SceneCatalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

void collect(engine::Node* node, std::vector<dunedig::VORLA_TouchObject*>& out)
{
    auto* object = dynamic_cast<dunedig::VORLA_TouchObject*>(node);
    if (object && object->getDiscardTouchOnAlphaChannel()) out.push_back(object);
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::Options options;
    options.frames = 20;
    if (!benchsupport::parseOptions(argc, argv, options)) return 2;
    benchsupport::BenchGame game(options, "bench_hit_test");
    if (!game.ok()) return 1;
    dunedig::GameManager::sharedInstance().setKey(1);
    if (!benchsupport::openCataloguePage(game, dunedig::SCENE_MONTAGNA)) {
        std::fprintf(stderr, "bench_hit_test: the mountain page cannot be opened\n");
        return 1;
    }
    std::vector<dunedig::VORLA_TouchObject*> objects;
    collect(game.director().getRunningScene(), objects);
    if (objects.empty()) {
        std::fprintf(stderr, "bench_hit_test: no object refuses transparent touches\n");
        return 1;
    }
    // World points over each object's box, 8x8 of them.
    std::vector<std::pair<dunedig::VORLA_TouchObject*, engine::Point2>> points;
    for (dunedig::VORLA_TouchObject* object : objects) {
        const engine::Size2 size = object->getContentSize();
        for (int j = 0; j < 8; ++j) {
            for (int i = 0; i < 8; ++i) {
                const engine::Point2 local{size.width * (i + 0.5f) / 8.f, size.height * (j + 0.5f) / 8.f};
                points.emplace_back(object, object->convertToWorldSpace(local));
            }
        }
    }
    // Masks read once, as the first touch of each picture would.
    size_t answered = 0;
    for (auto& [object, at] : points) answered += object->drawsNothingByMask(object->convertToNodeSpace(at)) ? 1 : 0;

    std::vector<double> hitUs, maskUs, drawnUs;
    unsigned sink = 0;
    for (int round = 0; round < options.frames; ++round) {
        auto start = Clock::now();
        for (auto& [object, at] : points) sink += object->containsTouchLocation(at) ? 1u : 0u;
        hitUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / double(points.size()));
        start = Clock::now();
        for (auto& [object, at] : points) sink += object->drawsNothingByMask(object->convertToNodeSpace(at)).value_or(false);
        maskUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / double(points.size()));
        start = Clock::now();
        for (auto& [object, at] : points) sink += object->getColorForPoint(object->convertToNodeSpace(at)).a;
        drawnUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / double(points.size()));
    }
    std::printf("hit_test objects=%zu calls=%zu us_per_call=%.3f mask_us_per_call=%.3f drawn_us_per_call=%.3f "
                "answered_by_mask=%.2f renderer=%s\n",
                objects.size(), points.size() * size_t(options.frames), benchsupport::percentile(hitUs, 0.5),
                benchsupport::percentile(maskUs, 0.5), benchsupport::percentile(drawnUs, 0.5), double(answered) / double(points.size()),
                game.rendererName().c_str());
    return sink == 0xFFFFFFFFu ? 1 : 0;
}
