#pragma once
// Where a picture draws anything and where it hides what lies under it, found once when it
// is decoded, away from the GL thread: a sprite of a mostly transparent picture then draws
// only the parts that show, and one of an opaque picture spares the renderer what it covers.
// On the software rasteriser every pixel costs, and the pack has big layers (stage wings,
// panels) that are mostly empty or wholly opaque.

#include <memory>
#include <vector>

namespace engine {

class Image;

/// Texels from the picture's top-left corner.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    long area() const { return empty() ? 0 : long(width) * long(height); }
    bool operator==(const TexelRect&) const = default;
};

class TexelCoverage {
public:
    /// Rows (or columns) a piece grows by, and the side of a cell of the opaque search.
    static constexpr int kStep = 8;

    /// Of decoded pixels (premultiplied or not); null for an empty image. A picture whose
    /// file has no alpha is wholly drawn and wholly opaque without a look at its pixels.
    static std::shared_ptr<const TexelCoverage> of(const Image& image);

    /// Disjoint rectangles holding every texel that is not all zero and the texel around
    /// each, so that linear sampling anywhere outside them reads nothing but transparent
    /// black. Few and large: a band of the picture or one piece of it, never a texel each.
    /// Empty for a picture that is transparent throughout.
    const std::vector<TexelRect>& drawn() const { return drawn_; }
    /// Texels drawn() covers.
    long drawnArea() const;
    /// A large rectangle of texels with alpha 255 (the largest made of whole 8x8 cells, or
    /// the whole picture when its file has no alpha); empty when there is none.
    const TexelRect& opaque() const { return opaque_; }
    int width() const { return width_; }
    int height() const { return height_; }

    TexelCoverage(int width, int height, std::vector<TexelRect> drawn, TexelRect opaque)
        : width_(width), height_(height), drawn_(std::move(drawn)), opaque_(opaque)
    {
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TexelRect> drawn_;
    TexelRect opaque_;
};

}  // namespace engine
