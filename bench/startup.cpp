// Exec to first frame: the game started headless as a child process, timed from just before
// the spawn to the moment its trace (a pipe this program reads) says the first frame is drawn,
// beside a bare program timed the same way: this program again, making the same headless
// context, clearing one frame, waiting for it and saying so. The two run in turn, so the
// ratio of their medians holds however loaded the machine is. The game's own "first-frame"
// figure (from its static start, so without the loading of the program) is printed too.
//
//   bench_startup [--runs N] [--size WxH] [--game PATH]
//   startup size=WxH runs=N game_ms_median=X bare_ms_median=Y ratio=R first_frame_trace_ms_median=T

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/BenchGame.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int bareFirstFrame(int width, int height)
{
    auto context = engine::HeadlessGraphicsContext::create(width, height);
    if (!context) return 1;
    engine::Renderer renderer;
    if (!renderer.init(*context)) return 1;
    renderer.beginFrame();
    renderer.clear({1.f, 1.f, 1.f, 1.f}, true);
    renderer.endFrame();
    renderer.finish();
    std::printf("first-frame\n");
    std::fflush(stdout);
    return 0;
}

/// Runs `args` with its output going to `pipePath` (opened by the child itself as the trace,
/// or as its standard output when `asStdout`), and returns the milliseconds from the spawn to
/// the first line naming "first-frame"; the line itself in `line`. Negative on failure.
double timeToFirstFrame(const std::vector<std::string>& args, const std::string& pipePath, bool asStdout,
                        std::string& line)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Read-write, so that opening it cannot wait for the reader, which waits for the spawn.
    if (asStdout) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, pipePath.c_str(), O_RDWR, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    double ms = -1.0;
    if (std::FILE* in = std::fopen(pipePath.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, in)) {
            if (ms < 0.0 && std::strstr(buffer, "first-frame")) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                line = buffer;
            }
        }
        std::fclose(in);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1.0;
}

std::filesystem::path besideThisProgram(const std::string& relative)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(relative) : self.parent_path() / relative;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 9, width = 1024, height = 768;
    std::string game = besideThisProgram("../app/dunedig").string();
    for (int i = 1; i < argc; ++i) {
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(argv[i], "--bare") && v && std::sscanf(v, "%dx%d", &width, &height) == 2) {
            return bareFirstFrame(width, height);
        } else if (!std::strcmp(argv[i], "--runs") && v) {
            runs = std::max(1, std::atoi(v));
        } else if (!std::strcmp(argv[i], "--size") && v && std::sscanf(v, "%dx%d", &width, &height) == 2) {
        } else if (!std::strcmp(argv[i], "--game") && v) {
            game = v;
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--size WxH] [--game PATH]\n", argv[0]);
            return 2;
        }
        ++i;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string pipe = (folder / "lines").string();
    if (mkfifo(pipe.c_str(), 0600) != 0) {
        std::fprintf(stderr, "bench_startup: cannot make the pipe %s\n", pipe.c_str());
        return 1;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string self = besideThisProgram("bench_startup").string();
    std::vector<double> gameMs, bareMs, traceMs;
    int status = 0;
    for (int run = 0; run < runs && status == 0; ++run) {
        const std::string data = (folder / ("data" + std::to_string(run))).string();
        std::filesystem::create_directories(data);
        std::string line;
        const double g = timeToFirstFrame({game, "--headless", "--size", size, "--data", data, "--trace", pipe,
                                           "--run-for", "0.1", "--seed", "1"},
                                          pipe, false, line);
        const nlohmann::json fields = nlohmann::json::parse(line, nullptr, false);
        const double b = timeToFirstFrame({self, "--bare", size}, pipe, true, line);
        if (g < 0.0 || b < 0.0) {
            std::fprintf(stderr, "bench_startup: %s did not draw its first frame\n", g < 0.0 ? game.c_str() : "the bare program");
            status = 1;
            break;
        }
        gameMs.push_back(g);
        bareMs.push_back(b);
        if (fields.is_object() && fields.contains("ms") && fields["ms"].is_number()) traceMs.push_back(fields["ms"]);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (status != 0) return status;
    const double game50 = benchsupport::percentile(gameMs, 0.5), bare50 = benchsupport::percentile(bareMs, 0.5);
    std::printf("startup size=%s runs=%d game_ms_median=%.1f bare_ms_median=%.1f ratio=%.2f first_frame_trace_ms_median=%.1f\n",
                size.c_str(), runs, game50, bare50, bare50 > 0.0 ? game50 / bare50 : 0.0,
                benchsupport::percentile(traceMs, 0.5));
    return 0;
}
