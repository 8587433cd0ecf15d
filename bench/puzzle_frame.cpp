// Frame time of the puzzle page while the sponge washes: the real page of the first site at
// 2048x976 (by default) on a headless GL context, every piece put in place through the
// dispatcher as a player would, then the sponge rubbed back and forth along the middle of
// the find, one move a frame, so the paint node stamps into the window-sized render
// texture every frame (one row of cells is washed, far from the share that makes the find
// clean). Each timed frame is one director frame plus the GPU finishing it. The same page
// with the sponge at rest is timed first in the same run, for comparison.
//
//   bench_puzzle_frame [--frames N] [--size WxH] [--assets DIR]
//   puzzle_frame size=WxH frames=N ms_per_frame_median=X ms_per_frame_p95=Y stamping_frames=S
//                resting_ms_median=R clean=0 renderer=...

#include <nlohmann/json.hpp>

#include "bench/PageFrameBench.h"
#include "engine/input/EventDispatcher.h"
#include "game/GameManager.h"
#include "game/ProgressFile.h"
#include "game/SiteList.h"
#include "pages/puzzle/BonesPageLayer.h"

namespace {

/// One finger on the page, a frame between its events as a player's would have.
class Finger {
public:
    Finger(pagebench::HeadlessGame& game, dunedig::BonesPageLayer& page)
        : game_(game), page_(page), input_(*game.director()->getEventDispatcher())
    {
    }

    void down(engine::Point2 at)
    {
        at_ = at;
        input_.dispatchTouchEvent(engine::TouchPhase::Began, {0, at});
    }
    void move(engine::Point2 to)
    {
        at_ = to;
        input_.dispatchTouchEvent(engine::TouchPhase::Moved, {0, to});
    }
    void up() { input_.dispatchTouchEvent(engine::TouchPhase::Ended, {0, at_}); }

    /// Pulls every piece out of the strip and carries it to where it snaps.
    void placeEveryPiece()
    {
        const nlohmann::json layout = page_.layoutForTrace();
        for (const nlohmann::json& target : layout["targets"]) {
            dunedig::VORLA_TouchObject* icon = iconOf(target["piece"].get<int>());
            if (!icon) continue;
            const engine::Point2 from = intoView(*icon);
            down(from);
            for (float dx : {10.f, 20.f}) {
                game_.frames(1);
                move(from - engine::Point2{dx, 0.f});
            }
            const engine::Point2 to{target["x"].get<float>(), target["y"].get<float>()};
            for (int i = 1; i <= 5; ++i) {
                game_.frames(1);
                move(from + (to - from) * (float(i) / 5.f));
            }
            game_.frames(1);
            up();
            game_.frames(1);
        }
    }

private:
    dunedig::VORLA_TouchObject* iconOf(int piece) const
    {
        for (dunedig::VORLA_TouchObject* image : page_.getStrip()->getImages()) {
            if (image->getIdObject() == piece) return image;
        }
        return nullptr;
    }

    /// Scrolls the strip so the icon stands in the middle of the window; its middle then.
    engine::Point2 intoView(dunedig::VORLA_TouchObject& icon)
    {
        auto middle = [&] {
            const engine::Rect2 box = icon.getBoundingBox();
            return icon.getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
        };
        dunedig::ScrollViewLayer* strip = page_.getStrip();
        const float half = game_.director()->getWinSize().height / 2.f;
        strip->setContentOffset(strip->getContentOffset() + engine::Point2{0.f, half - middle().y}, false);
        game_.frames(1);
        return middle();
    }

    pagebench::HeadlessGame& game_;
    dunedig::BonesPageLayer& page_;
    engine::EventDispatcher& input_;
    engine::Point2 at_;
};

}  // namespace

int main(int argc, char** argv)
{
    pagebench::Options o;
    if (!pagebench::parseArgs(argc, argv, o)) return 2;
    pagebench::HeadlessGame game(o, "bench_puzzle_frame");
    if (!game.ok()) return 1;

    dunedig::ProgressFile::create(dunedig::loadPositions());
    dunedig::GameManager::sharedInstance().setKey(1);
    dunedig::GameManager::sharedInstance().setNextPosPedina(1);
    dunedig::BonesPageLayer* page = dunedig::BonesPageLayer::create();
    if (!page) {
        std::fprintf(stderr, "bench_puzzle_frame: the puzzle page cannot be made (assets at %s?)\n", game.assetRoot().c_str());
        return 1;
    }
    page->setEnablePageLayerAnimationOnEnter(false);
    game.run(page);
    game.frames(2);
    Finger finger(game, *page);
    finger.placeEveryPiece();
    game.frames(90);  // the sponge's icon grows and washing starts
    if (!page->isSpongeMode()) {
        std::fprintf(stderr, "bench_puzzle_frame: the find was not assembled\n");
        return 1;
    }

    std::vector<double> resting;
    for (int f = 0; f < o.frames; ++f) resting.push_back(game.timedFrame());

    const engine::Rect2 outline = page->outlineRect();
    const float y = outline.getMidY();
    const float left = outline.getMinX() + 10.f, right = outline.getMaxX() - 10.f;
    const float step = (right - left) / 30.f;
    float x = left, direction = 1.f;
    finger.down({x, y});
    game.frames(1);
    std::vector<double> washing;
    int stamping = 0;
    for (int f = 0; f < o.frames; ++f) {
        x += direction * step;
        if (x > right || x < left) {
            direction = -direction;
            x += 2.f * direction * step;
        }
        finger.move({x, y});
        if (!page->getDirtLayer()->getPaintNode()->getPendingStamps().empty()) ++stamping;
        washing.push_back(game.timedFrame());
    }
    finger.up();
    std::printf("puzzle_frame size=%dx%d frames=%d ms_per_frame_median=%.3f ms_per_frame_p95=%.3f stamping_frames=%d "
                "resting_ms_median=%.3f clean=%d renderer=%s\n",
                o.width, o.height, o.frames, pagebench::percentile(washing, 0.5), pagebench::percentile(washing, 0.95),
                stamping, pagebench::percentile(resting, 0.5), page->isClean() ? 1 : 0, game.rendererName().c_str());
    return 0;
}
