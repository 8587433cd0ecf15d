#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
RenderBackend* gCurrent = nullptr;
}  // namespace

RenderBackend::RenderBackend() : lifetime_(std::make_shared<int>(0)) {}

RenderBackend::~RenderBackend()
{
    if (gCurrent == this) gCurrent = nullptr;
}

RenderBackend* RenderBackend::current() { return gCurrent; }

void RenderBackend::makeCurrent(RenderBackend* backend) { gCurrent = backend; }

DeviceLink::DeviceLink(RenderBackend* backend) : backend_(backend)
{
    if (backend) alive_ = backend->lifetime();
}

}  // namespace engine
