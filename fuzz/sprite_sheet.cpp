// Sprite sheets: the frames of a sheet's property list on a texture, each shown by a sprite
// and drawn, so that rotated and trimmed frames go through the sprite's whole geometry.

#include "engine/base/Affine2.h"
#include "engine/base/PropertyList.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/NullScene.h"

namespace {

fuzzsupport::NullScene& scene()
{
    static auto* instance = new fuzzsupport::NullScene();
    return *instance;
}

engine::Texture2D* sheetTexture()
{
    static engine::RefPtr<engine::Texture2D> texture(
        engine::Texture2D::createWithImage(engine::Image(512, 512, {200, 150, 100, 255})));
    return texture.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    scene();
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    const engine::PlistValue list = engine::plist::parse(fuzzsupport::asText(data, size));
    cache.addSpriteFramesWithDictionary(list, sheetTexture());
    for (const std::string& name : list["frames"].keys()) {
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        if (!frame) continue;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        if (!sprite) continue;
        sprite->setFlippedX(true);
        const engine::Size2 content = sprite->getContentSize();
        (void)sprite->texturePixelAt({content.width / 2, content.height / 2});
        scene().renderer().beginFrame();
        sprite->visit(scene().renderer(), engine::Affine2::identity());
        scene().renderer().endFrame();
    }
    cache.removeSpriteFrames();
    scene().endRun();
    return 0;
}
