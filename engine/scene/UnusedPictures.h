#pragma once
// Pictures that only the caches still hold, once the page that showed them is gone: the
// texture, the sprite frames cut from it and the cached animations made of those frames.

#include <cstddef>

namespace engine {

class TextureCache;

/// Drops every texture of `textures` that nothing holds but the texture cache, sprite frames
/// of the sprite-frame cache that nothing else holds, and animations only the animation cache
/// holds, together with those frames and animations (pinned textures stay). A sheet dropped
/// this way loads again, frames and all, the next time its list or animation file is added.
/// GL thread, after the autorelease pool drains. Returns how many textures went.
size_t removeUnusedPictures(TextureCache& textures);

}  // namespace engine
