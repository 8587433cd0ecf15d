#include "engine/render/null/NullBackend.h"

namespace engine {

void NullBackend::setDefaultTarget(unsigned, int width, int height) { default_ = {0, width, height}; }

void NullBackend::beginFrame()
{
    pushed_.clear();
    draws_.clear();
    clears_ = 0;
    readbacks_ = 0;
    ++frames_;
}

void NullBackend::execute(const std::vector<RenderCommand>& commands, const Quad*, size_t, RenderStats& stats)
{
    for (const RenderCommand& command : commands) {
        const DeviceHandle target = pushed_.empty() ? 0 : pushed_.back();
        if (auto* batch = std::get_if<command::QuadBatch>(&command)) {
            if (batch->quadCount == 0 || !batch->program || !batch->texture) continue;
            draws_.push_back({batch->texture->handle(), batch->program->handle(), batch->blend, target, batch->quadCount});
            ++stats.drawCalls;
        } else if (auto* custom = std::get_if<command::Custom>(&command)) {
            const Target& bound = target ? targets_[target] : default_;
            CustomDrawContext context;
            context.targetWidth = bound.width;
            context.targetHeight = bound.height;
            custom->draw(context);
            stats.drawCalls += context.drawCalls;
        } else if (std::holds_alternative<command::Clear>(command)) {
            ++clears_;
        } else if (auto* push = std::get_if<command::PushTarget>(&command)) {
            if (push->target) pushed_.push_back(push->target->handle());
        } else if (std::holds_alternative<command::PopTarget>(command)) {
            if (!pushed_.empty()) pushed_.pop_back();
        } else if (auto* readback = std::get_if<command::Readback>(&command)) {
            ++readbacks_;
            if (readback->done) readback->done(Image());
        }
    }
}

size_t NullBackend::quadsDrawn() const
{
    size_t quads = 0;
    for (const Draw& draw : draws_) quads += draw.quadCount;
    return quads;
}

DeviceHandle NullBackend::createTexture(int width, int height, const void*, TextureFilter filter)
{
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) return 0;
    DeviceHandle handle = ++nextHandle_;
    textures_[handle] = {width, height, filter, TextureWrap::Clamp};
    return handle;
}

bool NullBackend::uploadTextureRows(DeviceHandle texture, int width, int firstRow, int rows, const void*)
{
    auto found = textures_.find(texture);
    if (found == textures_.end() || width != found->second.width || firstRow < 0 || rows < 1 ||
        firstRow + rows > found->second.height)
        return false;
    found->second.rowsUploaded += rows;
    return true;
}

void NullBackend::setTextureFilter(DeviceHandle texture, TextureFilter filter)
{
    if (auto found = textures_.find(texture); found != textures_.end()) found->second.filter = filter;
}

void NullBackend::setTextureWrap(DeviceHandle texture, TextureWrap wrap)
{
    if (auto found = textures_.find(texture); found != textures_.end()) found->second.wrap = wrap;
}

void NullBackend::deleteTexture(DeviceHandle texture) { textures_.erase(texture); }

DeviceHandle NullBackend::createProgram(const std::string&, const std::string&, std::string&)
{
    DeviceHandle handle = ++nextHandle_;
    programs_[handle];
    return handle;
}

int NullBackend::uniformLocation(DeviceHandle program, const std::string& name)
{
    auto found = programs_.find(program);
    if (found == programs_.end()) return -1;
    auto& locations = found->second;
    return locations.emplace(name, int(locations.size())).first->second;
}

void NullBackend::deleteProgram(DeviceHandle program) { programs_.erase(program); }

DeviceHandle NullBackend::createRenderTarget(DeviceHandle texture, int width, int height, bool)
{
    if (!textures_.count(texture)) return 0;
    DeviceHandle handle = ++nextHandle_;
    targets_[handle] = {texture, width, height};
    return handle;
}

void NullBackend::deleteRenderTarget(DeviceHandle target)
{
    targets_.erase(target);
    // A target still pushed when it goes leaves nothing to point at.
    std::erase(pushed_, target);
}

}  // namespace engine
