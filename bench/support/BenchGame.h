#pragma once
// The whole game in a benchmark's process, as the program runs it headless: the launch
// checks and set-up of the program itself (virtual clock, seeded random sources, recorded
// audio, a throwaway data folder, the page table), a headless GL context and a renderer that
// counts the pixels it covers. Frames are timed with the GPU finishing them; input goes
// through the real dispatcher in window pixels (y up), as a finger would.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Director;
class HeadlessGraphicsContext;
class Node;
class Renderer;
class Texture2D;
}  // namespace engine

namespace dunedig {
class AppDelegate;
}

namespace benchsupport {

/// The options every game benchmark takes.
struct Options {
    int width = 2048;
    int height = 976;
    int frames = 300;
    /// Empty: the pack beside the program (as the game finds it).
    std::string assets;
    unsigned seed = 1;
};

/// False (after a usage line on stderr) for anything it does not know.
bool parseOptions(int argc, char** argv, Options& options);

/// What one frame cost and drew.
struct FrameFigures {
    double ms = 0.0;
    unsigned drawCalls = 0;
    unsigned quads = 0;
    /// Pixels covered by quads, in whole windows.
    double screens = 0.0;
};

/// Medians and 95th percentiles of a run of frames.
struct FrameSummary {
    size_t frames = 0;
    double msMedian = 0.0;
    double msP95 = 0.0;
    double msMax = 0.0;
    double drawCallsMedian = 0.0;
    double quadsMedian = 0.0;
    double screensMedian = 0.0;
};
FrameSummary summarise(const std::vector<FrameFigures>& frames);
/// `p` in 0..1 of `values` (nearest rank).
double percentile(std::vector<double> values, double p);

/// This process's resident memory, from /proc/self/status.
struct Memory {
    double currentMb = 0.0;
    /// The highest it has been.
    double peakMb = 0.0;
};
Memory residentMemory();

class BenchGame {
public:
    /// Check ok() before use; `name` prefixes the error lines.
    BenchGame(const Options& options, const char* name);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    bool ok() const { return ok_; }
    const Options& options() const { return options_; }
    engine::Director& director() const;
    engine::Renderer& renderer() const { return *renderer_; }
    std::string rendererName() const;
    engine::Size2 window() const { return {float(options_.width), float(options_.height)}; }

    /// Starts the program as it starts itself: the application object and its splash.
    bool launch();

    /// One director frame, untimed (the GPU may still be drawing it).
    void frame();
    void frames(int count);
    /// Frames until `seconds` more game time have passed.
    void step(double seconds);
    /// One director frame and the GPU finishing it.
    FrameFigures timedFrame();
    /// Waits until the GPU has drawn every frame so far, so that the next timed frame pays for itself only.
    void finish();
    /// The reference frame: the window cleared and two window-sized sprites drawn over it,
    /// blended, timed like timedFrame.
    FrameFigures baselineFrame();

    void down(engine::Point2 at, int finger = 0);
    void move(engine::Point2 to, int finger = 0);
    void up(int finger = 0);
    /// Down, a frame, up, a frame.
    void tap(engine::Point2 at);
    /// The middle of `node`'s content box, in window pixels.
    static engine::Point2 centreOf(const engine::Node& node);

private:
    Options options_;
    std::filesystem::path data_;
    std::unique_ptr<engine::HeadlessGraphicsContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<dunedig::AppDelegate> app_;
    engine::RefPtr<engine::Texture2D> baselineTexture_;
    engine::Point2 fingers_[4];
    bool ok_ = false;
};

}  // namespace benchsupport
