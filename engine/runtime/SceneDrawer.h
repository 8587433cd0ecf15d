#pragma once
#include "engine/base/Geometry.h"

namespace engine {

class Renderer;
class Scene;

/// Draws one frame of `scene` with `renderer` (begin, visit, flush).
/// Lives apart from the director so the loop builds without a GPU backend.
void drawSceneWith(Renderer& renderer, Scene& scene, const Size2& winSize);
/// Waits until the device has drawn what `renderer` was given.
void finishDrawing(Renderer& renderer);

}  // namespace engine
