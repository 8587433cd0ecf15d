#include "framework/layers/PagePictures.h"

#include <utility>

#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"

namespace dunedig {

namespace {

engine::TextureCache* textureCache()
{
    return engine::Director::hasInstance() ? engine::Director::getInstance()->getTextureCache() : nullptr;
}

}  // namespace

void PagePictures::load(const std::vector<std::string>& pictures)
{
    engine::TextureCache* cache = textureCache();
    if (!cache) return;
    for (const std::string& named : pictures) {
        // A sprite sheet stands for the picture its frames are cut from.
        const bool sheet = named.size() > 6 && named.compare(named.size() - 6, 6, ".plist") == 0;
        const std::string picture = sheet ? engine::SpriteFrameCache::textureFileOf(named) : named;
        if (picture.empty()) continue;
        ++held_->pending;
        std::weak_ptr<Held> held = held_;
        cache->addImageAsync(picture, [held](engine::Texture2D* texture) {
            std::shared_ptr<Held> into = held.lock();
            if (!into) return;
            --into->pending;
            if (texture) into->textures.emplace_back(texture);
        });
    }
}

bool PagePictures::isLoaded() const { return held_->pending == 0; }

void PagePictures::finish()
{
    if (isLoaded()) return;
    if (engine::TextureCache* cache = textureCache()) cache->finishLoads();
}

void PagePictures::adopt(PagePictures& other)
{
    if (&other == this) return;
    // Loads still on their way keep reporting to `other`'s holder, which this one now is.
    held_ = std::exchange(other.held_, std::make_shared<Held>());
}

void PagePictures::clear() { held_ = std::make_shared<Held>(); }

size_t PagePictures::size() const { return held_->textures.size(); }

}  // namespace dunedig
