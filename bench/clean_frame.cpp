// Frame time of the cleaning page while the compressor blows: the real page of the first
// site at 2048x976 (by default) on a headless GL context, the compressor in hand and one
// finger circling over each piece in turn, 50 frames a piece, so every frame adds a puff
// of air and the stains keep fading without any piece coming clean. Each timed frame is
// one director frame (touch, actions, particles, the six stencil-clipped pieces, draw)
// plus the GPU finishing it.
//
//   bench_clean_frame [--frames N] [--size WxH] [--assets DIR]
//   clean_frame size=WxH frames=N ms_per_frame_median=X ms_per_frame_p95=Y particle_systems_median=P renderer=...

#include <cmath>

#include "bench/PageFrameBench.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/particles/ParticleSystem.h"
#include "framework/touch/VORLA_TouchObjectShadow.h"
#include "game/GameManager.h"
#include "pages/clean/CleanPageLayer.h"

namespace {

constexpr int kFramesPerPiece = 50;  // under three effective strokes: no stain is removed

int particleSystems(const dunedig::CleanPageLayer& page)
{
    int count = 0;
    for (const engine::Node* child : page.getChildren()) {
        if (dynamic_cast<const engine::ParticleSystem*>(child)) ++count;
    }
    return count;
}

engine::Point2 middleOf(const engine::Node& node)
{
    const engine::Size2 size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

}  // namespace

int main(int argc, char** argv)
{
    pagebench::Options o;
    if (!pagebench::parseArgs(argc, argv, o)) return 2;
    pagebench::HeadlessGame game(o, "bench_clean_frame");
    if (!game.ok()) return 1;

    dunedig::GameManager::sharedInstance().setKey(1);
    dunedig::CleanPageLayer* page = dunedig::CleanPageLayer::create();
    if (!page || page->getPieces().empty()) {
        std::fprintf(stderr, "bench_clean_frame: the cleaning page cannot be made (assets at %s?)\n", game.assetRoot().c_str());
        return 1;
    }
    page->setEnablePageLayerAnimationOnEnter(false);
    game.run(page);
    game.frames(2);
    page->strumentoSelected(page->getIcon(dunedig::kCleanCompressor));

    engine::EventDispatcher* input = game.director()->getEventDispatcher();
    const auto& pieces = page->getPieces();
    std::vector<double> ms;
    std::vector<double> systems;
    input->dispatchTouchEvent(engine::TouchPhase::Began, {0, middleOf(*pieces[0])});
    for (int f = 0; f < o.frames; ++f) {
        const auto* piece = pieces[static_cast<size_t>(f / kFramesPerPiece) % pieces.size()];
        const float radius = 0.15f * std::min(piece->getBoundingBox().size.width, piece->getBoundingBox().size.height);
        const float angle = 2.f * 3.14159265f * static_cast<float>(f % 24) / 24.f;
        input->dispatchTouchEvent(engine::TouchPhase::Moved,
                                  {0, middleOf(*piece) + engine::Point2{radius * std::cos(angle), radius * std::sin(angle)}});
        ms.push_back(game.timedFrame());
        systems.push_back(particleSystems(*page));
    }
    std::printf("clean_frame size=%dx%d frames=%d ms_per_frame_median=%.3f ms_per_frame_p95=%.3f "
                "particle_systems_median=%.0f renderer=%s\n",
                o.width, o.height, o.frames, pagebench::percentile(ms, 0.5), pagebench::percentile(ms, 0.95),
                pagebench::percentile(systems, 0.5), game.rendererName().c_str());
    return 0;
}
