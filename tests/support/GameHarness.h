#pragma once
// Boots the engine headless for a test: virtual clock, seeded random sources,
// recorded audio, a fresh writable directory and the asset pack; steps frames
// and feeds touches and keys through the real dispatcher, in window pixels (y up).
// One harness at a time; its destructor tears every engine singleton back down.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "tests/support/TestPaths.h"

namespace engine {
class Director;
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace testsupport {

class GameHarness {
public:
    struct Options {
        engine::Size2 windowSize{1024.f, 768.f};
        uint64_t seed = 1;
        std::string assetsDir = DUNEDIG_ASSETS_DIR;
    };

    GameHarness();
    explicit GameHarness(const Options& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Seconds per frame: the director's animation interval (1/60 s).
    double frameInterval() const;
    /// Runs whole frames until at least `seconds` more game time has passed.
    void step(double seconds);
    void frames(int count);
    /// Game time since the harness started.
    double time() const;

    void run(engine::Scene* scene);
    engine::Scene* runningScene() const;
    engine::Director& director() const;

    void touchDown(int id, engine::Point2 at);
    void touchMove(int id, engine::Point2 to);
    void touchUp(int id);
    void touchCancel(int id);
    /// Down, one frame, up, one frame.
    void tap(engine::Point2 at);
    /// Finger 0 from `from` to `to` in `seconds`, one move a frame, then up.
    void drag(engine::Point2 from, engine::Point2 to, double seconds);
    /// Press and release.
    void key(engine::KeyCode key);

    engine::RecordingAudioBackend& audio() const;
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }

private:
    TempDir dataDir_;
    engine::Point2 lastLocation_[16];
};

}  // namespace testsupport
