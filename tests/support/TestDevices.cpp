#include "tests/support/TestDevices.h"

#include <cstdlib>
#include <string>

#include "engine/render/null/NullBackend.h"

namespace testsupport {

bool isCiRun()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

std::unique_ptr<engine::Renderer> makeNullRenderer(int width, int height)
{
    auto renderer = std::make_unique<engine::Renderer>();
    if (!renderer->init(std::make_unique<engine::NullBackend>(), 0, width, height)) return nullptr;
    return renderer;
}

}  // namespace testsupport
