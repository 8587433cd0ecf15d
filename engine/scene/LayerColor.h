#pragma once
#include "engine/scene/Scene.h"

namespace engine {

/// A layer filled with one colour, over its content size (the window by default).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color3& color, uint8_t opacity);
    bool init(const Color3& color, uint8_t opacity);
    void draw(Renderer& renderer, const Affine2& transform) override;
};

}  // namespace engine
