#include "engine/render/TextureAlphaMask.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureAlphaMask::TextureAlphaMask(int width, int height, const uint8_t* rgba)
    : width_(width), height_(height), bits_((size_t(width) * size_t(height) + 3) / 4, 0)
{
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = rgba + 4 * i;
        const Texel texel = p[3] >= 2 ? Texel::Solid : (p[0] | p[1] | p[2] | p[3]) ? Texel::Faint : Texel::Empty;
        bits_[i / 4] |= uint8_t(uint8_t(texel) << (2 * (i % 4)));
    }
}

TextureAlphaMask::Texel TextureAlphaMask::at(int x, int y) const
{
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t i = size_t(y) * size_t(width_) + size_t(x);
    return Texel((bits_[i / 4] >> (2 * (i % 4))) & 3);
}

TextureAlphaMask::Texel TextureAlphaMask::around(Point2 p) const
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || width_ <= 0 || height_ <= 0) return Texel::Faint;
    // Linear sampling reads the texels whose centres surround the point, nearest one of them;
    // a hundredth of a texel either way covers the device placing the point a little apart.
    constexpr float kSlack = 0.01f;
    const int x0 = int(std::floor(p.x - 0.5f - kSlack)), x1 = int(std::floor(p.x - 0.5f + kSlack)) + 1;
    const int y0 = int(std::floor(p.y - 0.5f - kSlack)), y1 = int(std::floor(p.y - 0.5f + kSlack)) + 1;
    const Texel first = at(x0, y0);
    if (first == Texel::Faint) return first;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (at(x, y) != first) return Texel::Faint;
        }
    }
    return first;
}

const TextureAlphaMask* TextureAlphaMask::of(Renderer& renderer, Texture2D& texture)
{
    if (const TextureAlphaMask* known = texture.alphaMask()) return known;
    // A render target's picture changes under any mask read from it.
    if (texture.isDrawnInto()) return nullptr;
    const int width = texture.width(), height = texture.height();
    if (width <= 0 || height <= 0) return nullptr;
    RefPtr<RenderTarget> target = RenderTarget::create(width, height, false);
    if (!target) return nullptr;
    // Drawn one to one, each target pixel's centre on its texel's: the texels as they are.
    std::optional<Image> pixels;
    renderer.pushRenderTarget(target.get());
    renderer.clear({0.f, 0.f, 0.f, 0.f});
    renderer.setStencil({});
    renderer.addQuad({{&texture, nullptr, BlendFunc::disabled()},
                      makeQuad({0.f, 0.f, float(width), float(height)}, {255, 255, 255, 255})});
    renderer.addReadback(0, 0, width, height, [&pixels](Image image) {
        if (!image.empty()) pixels = std::move(image);
    });
    renderer.popRenderTarget();
    renderer.flush();
    if (!pixels || pixels->width() != width || pixels->height() != height) return nullptr;
    texture.setAlphaMask(std::make_shared<const TextureAlphaMask>(width, height, pixels->data()));
    return texture.alphaMask();
}

}  // namespace engine
