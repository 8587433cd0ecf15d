#include "engine/runtime/SceneDrawer.h"

#include "engine/base/Affine2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

void drawSceneWith(Renderer& renderer, Scene& scene, const Size2& winSize)
{
    renderer.beginFrame();
    renderer.clear(Color4{0.f, 0.f, 0.f, 1.f}, true);
    scene.visit(renderer, Affine2::identity());
    renderer.endFrame();
}

void finishDrawing(Renderer& renderer) { renderer.finish(); }

}  // namespace engine
