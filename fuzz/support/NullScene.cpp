#include "fuzz/support/NullScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/null/NullBackend.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace fuzzsupport {

NullScene::NullScene() : renderer_(std::make_unique<engine::Renderer>())
{
    renderer_->init(std::make_unique<engine::NullBackend>(), 0, 1024, 768);
    context_.textureCache = &textures_;
    context_.renderer = renderer_.get();
    context_.winSize = {1024.f, 768.f};
    engine::SceneContext::install(&context_);
}

NullScene::~NullScene()
{
    endRun();
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    textures_.removeAllTextures();
    engine::SceneContext::install(nullptr);
}

void NullScene::endRun() { engine::AutoreleasePool::instance().drain(); }

}  // namespace fuzzsupport
