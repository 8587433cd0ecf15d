#pragma once
// The engine as a reader of sprite sheets, animations and particle files needs it: a
// renderer on the null backend (device objects are records, nothing is drawn) and a
// texture cache installed as the scene context, so pictures named by a file load.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace fuzzsupport {

class NullScene {
public:
    /// Installs itself as the scene context; one at a time, for the whole run of a fuzz program.
    NullScene();
    /// Frees every frame, animation and texture, then the renderer.
    ~NullScene();
    NullScene(const NullScene&) = delete;
    NullScene& operator=(const NullScene&) = delete;

    engine::TextureCache& textures() { return textures_; }
    engine::Renderer& renderer() { return *renderer_; }
    /// Releases what the input's run autoreleased (the director would, once a frame).
    void endRun();

private:
    std::unique_ptr<engine::Renderer> renderer_;
    engine::TextureCache textures_;
    engine::SceneContext context_;
};

}  // namespace fuzzsupport
