// Frame time of the pyramid's entrance page while its bricks fall: the real page at 2048x976
// (by default) on a headless GL context. A finger taps the lowest brick standing near the
// middle every 20 frames (once the pickaxe is ready again), so bricks keep breaking away and
// the ones above keep falling and tumbling into the gaps. Each timed frame is one director
// frame (the fixed 1/60 s physics step, the bricks following their bodies, actions, particles,
// the hole check on its ticks, draw) plus the GPU finishing it.
//
// Then the same frames without drawing (the page's own work), and the physics step alone: the
// page built again, pairs of bottom bricks broken in turn, and Box2D's step (8 velocity and 3
// position iterations) timed by itself.
//
//   bench_piramide_frame [--frames N] [--size WxH] [--assets DIR] [--seed N]
//   piramide_frame size=WxH frames=N ms_per_frame_median=X ms_per_frame_p95=Y
//     frames_with_moving_bricks=F ms_per_frame_median_while_falling=Z logic_ms_median=L
//     step_ms_median=S step_ms_p95=T renderer=...

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>

#include "bench/support/BenchGame.h"
#include "engine/render/Renderer.h"
#include "engine/core/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "pages/entrance/BloccoPietraObj.h"
#include "pages/entrance/PiramidePageLayer.h"
#include "pages/entrance/PiramideRUBENode.h"

namespace {

constexpr int kFramesPerTap = 20;
constexpr float kMoving = 0.1f;

int movingBricks(const dunedig::FindEntrance& page)
{
    int count = 0;
    for (const dunedig::BloccoPietraObj* brick : page.getBlocks()) {
        const b2Body* body = brick->getCorpo();
        if (std::fabs(body->GetLinearVelocity().y) > kMoving || std::fabs(body->GetAngularVelocity()) > kMoving) ++count;
    }
    return count;
}

/// The standing brick lowest on the screen, the nearest to `x` among equals.
dunedig::BloccoPietraObj* lowestNear(const dunedig::FindEntrance& page, float x)
{
    dunedig::BloccoPietraObj* best = nullptr;
    for (dunedig::BloccoPietraObj* brick : page.getBlocks()) {
        const engine::Point2 p = brick->getRealPosition();
        if (p.x < 0.f) continue;
        if (!best) {
            best = brick;
            continue;
        }
        const engine::Point2 b = best->getRealPosition();
        const float rowGap = 0.5f * best->getSprite()->getBoundingBox().size.height * best->getRubeWorldScale();
        if (p.y < b.y - rowGap || (std::fabs(p.y - b.y) <= rowGap && std::fabs(p.x - x) < std::fabs(b.x - x))) best = brick;
    }
    return best;
}

dunedig::PiramidePageLayer* makePage(benchsupport::BenchGame& game)
{
    dunedig::GameManager::sharedInstance().setKey(1);
    engine::Random::seedArc4(1);
    dunedig::PiramidePageLayer* page = dunedig::PiramidePageLayer::create();
    if (!page) return nullptr;
    page->setEnablePageLayerAnimationOnEnter(false);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(page);
    game.director().replaceScene(scene);
    game.frames(2);
    return page;
}

/// `frames` frames of `frame`, a tap on the lowest brick near `middle` every kFramesPerTap.
template <class Frame>
void playFrames(benchsupport::BenchGame& game, dunedig::FindEntrance* page, float middle, int frames, Frame frame)
{
    for (int f = 0; f < frames; ++f) {
        if (f % kFramesPerTap == 0) {
            if (dunedig::BloccoPietraObj* brick = lowestNear(*page, middle)) {
                game.down(brick->getRealPosition());
                game.up();
            }
        }
        frame();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::Options o;
    if (!benchsupport::parseOptions(argc, argv, o)) return 2;
    benchsupport::BenchGame game(o, "bench_piramide_frame");
    if (!game.ok()) return 1;
    dunedig::PiramidePageLayer* page = makePage(game);
    if (!page) {
        std::fprintf(stderr, "bench_piramide_frame: the pyramid page cannot be made (is the asset pack there?)\n");
        return 1;
    }

    const float middle = 0.45f * static_cast<float>(o.width);
    std::vector<double> ms;
    std::vector<double> whileFalling;
    playFrames(game, page, middle, o.frames, [&] {
        ms.push_back(game.timedFrame().ms);
        const int m = movingBricks(*page);
        if (m > 0) whileFalling.push_back(ms.back());
    });

    // The same frames without drawing: what the page's own work costs.
    page = makePage(game);
    engine::Renderer* renderer = game.director().getRenderer();
    game.director().setRenderer(nullptr);
    std::vector<double> logicMs;
    playFrames(game, page, middle, o.frames, [&] {
        const auto t0 = std::chrono::steady_clock::now();
        game.frame();
        logicMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    });
    game.director().setRenderer(renderer);

    // The step alone, on a wall that keeps losing pairs of bottom bricks.
    page = makePage(game);
    b2World* world = page ? page->getPhysicsNode()->getWorld() : nullptr;
    std::vector<double> stepMs;
    for (int s = 0; world && s < o.frames; ++s) {
        if (s % 120 == 0) {
            for (int pair = 0; pair < 2; ++pair) {
                dunedig::BloccoPietraObj* brick = lowestNear(*page, middle);
                while (brick && !brick->isBroken()) page->updateFrameBlocco(brick, brick->getRealPosition());
            }
        }
        const auto t0 = std::chrono::steady_clock::now();
        world->Step(engine::PhysicsSceneNode::kStepSeconds, engine::PhysicsSceneNode::kVelocityIterations,
                    engine::PhysicsSceneNode::kPositionIterations);
        stepMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        for (dunedig::BloccoPietraObj* brick : page->getBlocks()) brick->followBody(page->getPhysicsNode()->getPosition());
    }

    const auto median = [](const std::vector<double>& v) { return v.empty() ? 0.0 : benchsupport::percentile(v, 0.5); };
    std::printf("piramide_frame size=%dx%d frames=%d ms_per_frame_median=%.3f ms_per_frame_p95=%.3f "
                "frames_with_moving_bricks=%zu ms_per_frame_median_while_falling=%.3f logic_ms_median=%.3f "
                "step_ms_median=%.4f step_ms_p95=%.4f renderer=%s\n",
                o.width, o.height, o.frames, median(ms), benchsupport::percentile(ms, 0.95), whileFalling.size(),
                median(whileFalling), median(logicMs),
                median(stepMs), stepMs.empty() ? 0.0 : benchsupport::percentile(stepMs, 0.95), game.rendererName().c_str());
    return 0;
}
