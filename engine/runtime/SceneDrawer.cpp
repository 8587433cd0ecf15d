#include "engine/runtime/SceneDrawer.h"

#include "engine/base/Affine2.h"
#include "engine/scene/Scene.h"

namespace engine {

void drawSceneWith(Renderer& renderer, Scene& scene, const Size2& winSize)
{
    // The renderer's frame begin/end calls are added when the GPU backend lands.
    scene.visit(renderer, Affine2::identity());
}

}  // namespace engine
