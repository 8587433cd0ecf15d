// Frame time of the puzzle page while the sponge washes: the real page of the first site at
// 2048x976 (by default) on a headless GL context, every piece put in place through the
// dispatcher as a player would, then the sponge rubbed back and forth along the middle of
// the find, one move a frame, so the paint node stamps into the window-sized render
// texture every frame. Each timed frame is one director frame plus the GPU finishing it.
//
//   bench_puzzle_frame [--frames N] [--size WxH] [--assets DIR]
//   puzzle_frame size=WxH frames=N ms_per_frame_median=X ms_per_frame_p95=Y stamping_frames=S
//                resting_ms_median=R clean=0 renderer=...
// (X and Y while washing; R the same page with the sponge at rest, timed first in the same run.)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/ProgressFile.h"
#include "game/SiteList.h"
#include "pages/puzzle/BonesPageLayer.h"

namespace {

struct Options {
    int frames = 600;
    int width = 2048;
    int height = 976;
    std::string assets = std::filesystem::path(__FILE__).parent_path().parent_path().append("assets").string();
};

bool parseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--frames") && v) {
            o.frames = std::atoi(v);
            ++i;
        } else if (!std::strcmp(a, "--size") && v && std::sscanf(v, "%dx%d", &o.width, &o.height) == 2) {
            ++i;
        } else if (!std::strcmp(a, "--assets") && v) {
            o.assets = v;
            ++i;
        } else {
            return false;
        }
    }
    return o.frames > 0 && o.width > 0 && o.height > 0;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

class Player {
public:
    Player(engine::Director& director, dunedig::BonesPageLayer& page)
        : director_(director), page_(page), input_(*director.getEventDispatcher())
    {
    }

    void frame() { director_.mainLoop(float(director_.getAnimationInterval())); }
    void down(engine::Point2 at) { input_.dispatchTouchEvent(engine::TouchPhase::Began, {0, at}); }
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
            const int piece = target["piece"];
            dunedig::VORLA_TouchObject* icon = nullptr;
            for (dunedig::VORLA_TouchObject* image : page_.getStrip()->getImages()) {
                if (image->getIdObject() == piece && !icon) icon = image;
            }
            if (!icon) continue;
            const engine::Point2 from = intoView(*icon);
            down(from);
            frame();
            move(from - engine::Point2{10.f, 0.f});
            frame();
            move(from - engine::Point2{20.f, 0.f});
            const engine::Point2 to{target["x"].get<float>(), target["y"].get<float>()};
            for (int i = 1; i <= 5; ++i) {
                frame();
                move(from + (to - from) * (float(i) / 5.f));
            }
            frame();
            up();
            frame();
        }
    }

private:
    engine::Point2 intoView(dunedig::VORLA_TouchObject& icon)
    {
        dunedig::ScrollViewLayer* strip = page_.getStrip();
        auto centre = [&] {
            const engine::Rect2 box = icon.getBoundingBox();
            return icon.getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
        };
        const float middle = director_.getWinSize().height / 2.f;
        strip->setContentOffset(strip->getContentOffset() + engine::Point2{0.f, middle - centre().y}, false);
        frame();
        return centre();
    }

    engine::Director& director_;
    dunedig::BonesPageLayer& page_;
    engine::EventDispatcher& input_;
    engine::Point2 at_;
};

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--frames N] [--size WxH] [--assets DIR]\n", argv[0]);
        return 2;
    }
    auto context = engine::HeadlessGraphicsContext::create(o.width, o.height);
    if (!context) {
        std::fprintf(stderr, "bench_puzzle_frame: no GL context: %s\n", engine::HeadlessGraphicsContext::lastError().c_str());
        return 1;
    }
    std::error_code ignored;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("puzzle_frame_" + std::to_string(getpid()));
    std::filesystem::create_directories(data, ignored);

    int status = 0;
    {
        engine::Renderer renderer;
        if (!renderer.init(*context)) return 1;
        const engine::Size2 window{float(o.width), float(o.height)};
        engine::Clock::instance().useVirtual();
        engine::FileUtils::getInstance().setAssetRoot(o.assets);
        engine::FileUtils::getInstance().setWritablePath(data.string());
        engine::UserDefault::getInstance().setDirectory(data.string());
        engine::PlatformInfo::getInstance().setWindowSize(window);
        engine::AudioEngine::instance().useRecording();
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        director->setWinSize(window);
        dunedig::ProgressFile::create(dunedig::loadPositions());
        dunedig::GameManager::sharedInstance().setKey(1);
        dunedig::GameManager::sharedInstance().setNextPosPedina(1);

        dunedig::BonesPageLayer* page = dunedig::BonesPageLayer::create();
        if (!page) {
            std::fprintf(stderr, "bench_puzzle_frame: the puzzle page cannot be made (assets at %s?)\n", o.assets.c_str());
            status = 1;
        } else {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(page);
            director->runWithScene(scene);
            director->getEventDispatcher()->setEnabled(true);
            Player player(*director, *page);
            player.frame();
            player.placeEveryPiece();
            for (int f = 0; f < 90; ++f) player.frame();  // the sponge's icon grows, washing starts
            if (!page->isSpongeMode()) {
                std::fprintf(stderr, "bench_puzzle_frame: the find was not assembled\n");
                status = 1;
            } else {
                // Back and forth along the middle of the find: one row of cells is washed, far
                // from the share that makes it clean, so the sponge rubs for every timed frame.
                const engine::Rect2 outline = page->outlineRect();
                const float y = outline.getMidY();
                const float left = outline.getMinX() + 10.f, right = outline.getMaxX() - 10.f;
                const float stepX = (right - left) / 30.f;
                float x = left, direction = 1.f;
                using Clock = std::chrono::steady_clock;
                auto timedFrame = [&](std::vector<double>& ms) {
                    const auto t0 = Clock::now();
                    player.frame();
                    renderer.readBack(o.width / 2, o.height / 2, 1, 1);  // waits for the frame to be drawn
                    context->present();
                    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                };
                // The same page with the sponge at rest, in the same run, for comparison.
                std::vector<double> resting;
                for (int f = 0; f < o.frames; ++f) timedFrame(resting);
                player.down({x, y});
                player.frame();
                std::vector<double> washing;
                int stamping = 0;
                for (int f = 0; f < o.frames; ++f) {
                    x += direction * stepX;
                    if (x > right || x < left) {
                        direction = -direction;
                        x += 2.f * direction * stepX;
                    }
                    player.move({x, y});
                    if (!page->getDirtLayer()->getPaintNode()->getPendingStamps().empty()) ++stamping;
                    timedFrame(washing);
                }
                player.up();
                std::printf("puzzle_frame size=%dx%d frames=%d ms_per_frame_median=%.3f ms_per_frame_p95=%.3f "
                            "stamping_frames=%d resting_ms_median=%.3f clean=%d renderer=%s\n",
                            o.width, o.height, o.frames, percentile(washing, 0.5), percentile(washing, 0.95), stamping,
                            percentile(resting, 0.5), page->isClean() ? 1 : 0, renderer.backend()->deviceName().c_str());
            }
        }
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
    }
    std::filesystem::remove_all(data, ignored);
    return status;
}
