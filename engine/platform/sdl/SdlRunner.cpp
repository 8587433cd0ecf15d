#include "engine/platform/sdl/SdlRunner.h"

#include <chrono>
#include <thread>

#include "engine/platform/sdl/SdlSession.h"

namespace engine {

int runDesktop(Application& app, const LaunchOptions& options, InputScript script, InputDriver* driver)
{
    auto session = SdlSession::start(app, options, std::move(script), driver);
    if (!session) return 1;
    while (session->step()) {
        double spare = session->timeToNextFrame();
        if (spare > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(spare - 0.0005));
    }
    return session->status();
}

}  // namespace engine
