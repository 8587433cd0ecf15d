#pragma once
// Decoded pixels in memory: RGBA8, rows top-down, tightly packed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class TexelCoverage;

class Image {
public:
    /// Largest side accepted from a file; a bigger header is treated as garbage.
    static constexpr int kMaxSide = 16384;

    Image() = default;
    /// A width x height image filled with one colour; empty when a side is not in 1..kMaxSide.
    Image(int width, int height, Pixel4 fill = {});

    /// Decodes PNG or JPEG bytes (told apart by their signature). On bad, truncated or
    /// oversized data returns false and leaves the image empty. Safe on any thread. A picture
    /// whose file has no alpha comes out opaque and already premultiplied.
    bool initWithBytes(const uint8_t* data, size_t size);
    bool initWithBytes(const std::vector<uint8_t>& bytes) { return initWithBytes(bytes.data(), bytes.size()); }
    /// Takes ownership of `rgba` (width * height * 4 bytes, rows top-down); false on a size mismatch.
    bool initWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied = false);

    /// PNG file bytes of the pixels as stored; empty on failure.
    std::vector<uint8_t> encodePng() const;
    /// Replaces the file at `path` with encodePng() through writeFileAtomically; false when
    /// encoding or writing fails, the previous file then left whole.
    bool savePng(const std::string& path) const;

    /// Multiplies colour by alpha in place (once; later calls do nothing).
    void premultiplyAlpha();
    bool isPremultiplied() const { return premultiplied_; }
    /// True when the file it was decoded from has no alpha, so every pixel is opaque
    /// (false for pixels handed over, whatever they hold).
    bool isOpaque() const { return opaque_; }

    bool empty() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Pixel at column x, row y counted from the top; transparent black outside the image.
    Pixel4 pixel(int x, int y) const;
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    size_t byteSize() const { return pixels_.size(); }

    /// Where these pixels draw and where they are opaque, when whoever decoded them looked
    /// (ImageDecodeQueue does, on its worker); null otherwise. Kept by the texture made of them,
    /// so whoever writes the pixels after the look sets it again (or to null).
    const std::shared_ptr<const TexelCoverage>& coverage() const { return coverage_; }
    void setCoverage(std::shared_ptr<const TexelCoverage> coverage) { coverage_ = std::move(coverage); }

private:
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    bool opaque_ = false;
    std::vector<uint8_t> pixels_;
    std::shared_ptr<const TexelCoverage> coverage_;
};

}  // namespace engine
