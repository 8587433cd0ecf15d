#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color3& color, uint8_t opacity)
{
    return createAutoreleased<LayerColor>(color, opacity);
}

bool LayerColor::init(const Color3& color, uint8_t opacity)
{
    if (!Layer::init()) return false;
    setColor(color);
    setOpacity(opacity);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine2& transform)
{
    if (getDisplayedOpacity() == 0) return;
    const Color3& c = getDisplayedColor();
    Pixel4 pixel = premultiply({c.r / 255.f, c.g / 255.f, c.b / 255.f, getDisplayedOpacity() / 255.f});
    const Size2& size = getContentSize();
    Quad quad = makeQuad(Rect2{0.f, 0.f, size.width, size.height}, pixel);
    for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        Point2 p = transform.apply(Point2{v->x, v->y});
        v->x = p.x;
        v->y = p.y;
    }
    renderer.addQuad(QuadCommand{QuadMaterial{}, quad});
}

}  // namespace engine
