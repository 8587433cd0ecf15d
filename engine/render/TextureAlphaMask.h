#pragma once
// Which texels of a texture are empty, faint or solid, read back from the device once, so
// that "does this picture draw anything here" can be answered without drawing it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Renderer;
class Texture2D;

class TextureAlphaMask {
public:
    enum class Texel : uint8_t {
        /// All four channels zero: draws nothing.
        Empty = 0,
        /// Anything between: an alpha of 1/255, or colour without alpha.
        Faint = 1,
        /// Alpha of 2/255 or more: whatever weights sampling gives it, something shows.
        Solid = 2,
    };

    /// The mask of `texture`, read through `renderer` on first use (one device round trip,
    /// then kept with the texture); null when the device gives no pixels, and for the colour
    /// buffer of a render target, whose pixels change.
    static const TextureAlphaMask* of(Renderer& renderer, Texture2D& texture);

    int width() const { return width_; }
    int height() const { return height_; }
    /// x from the left, y from the top; clamped to the edges, as the texture is sampled.
    Texel at(int x, int y) const;
    /// What sampling at the texture pixel `p` (fractional, from the top-left) may read,
    /// linearly or nearest: Empty when every texel it may touch is, Solid when every one
    /// is, Faint otherwise (only drawing can tell then).
    Texel around(Point2 p) const;

    /// From premultiplied RGBA rows, top row first.
    TextureAlphaMask(int width, int height, const uint8_t* rgba);

private:
    int width_ = 0;
    int height_ = 0;
    /// Four texels a byte, two bits each.
    std::vector<uint8_t> bits_;
};

}  // namespace engine
