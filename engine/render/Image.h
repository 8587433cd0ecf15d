#pragma once
// Decoded pixels in memory: RGBA8, rows top-down, tightly packed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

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

private:
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    bool opaque_ = false;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
