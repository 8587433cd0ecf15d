#include "engine/scene/particles/DefaultParticleTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
// Not a file name, so no asset can ever shadow it.
constexpr const char* kCacheKey = "<engine:particle-dot>";
}  // namespace

Image makeParticleDotImage(int side)
{
    side = std::clamp(side, 2, 256);
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    float centre = side * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float dx = (x + 0.5f - centre) / centre;
            float dy = (y + 0.5f - centre) / centre;
            float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            // Smooth falloff from a solid middle so overlapping dots blend without visible rims.
            float t = 1.f - d;
            float alpha = t * t * (3.f - 2.f * t);
            auto byte = static_cast<uint8_t>(alpha * 255.f + 0.5f);
            uint8_t* px = &rgba[(static_cast<size_t>(y) * side + x) * 4];
            px[0] = px[1] = px[2] = px[3] = byte;
        }
    }
    Image image;
    image.initWithPixels(side, side, std::move(rgba), true);
    return image;
}

Texture2D* defaultParticleTexture()
{
    TextureCache* cache = SceneContext::textures();
    if (!cache) return nullptr;
    if (Texture2D* cached = cache->getTextureForKey(kCacheKey)) return cached;
    return cache->addImage(makeParticleDotImage(), kCacheKey);
}

}  // namespace engine
