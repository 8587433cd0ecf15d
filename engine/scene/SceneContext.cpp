#include "engine/scene/SceneContext.h"

#include "engine/render/TextureCache.h"

namespace engine {

namespace {
SceneContext* gContext = nullptr;
}  // namespace

SceneContext* SceneContext::current() { return gContext; }

void SceneContext::install(SceneContext* context) { gContext = context; }

TextureCache* SceneContext::textures() { return gContext ? gContext->textureCache : nullptr; }

Texture2D* SceneContext::loadTexture(const std::string& file)
{
    TextureCache* cache = textures();
    return cache ? cache->addImage(file) : nullptr;
}

}  // namespace engine
