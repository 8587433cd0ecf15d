#include "engine/render/Image.h"

#include <string_view>

#include "engine/core/AtomicFile.h"
#include "engine/render/ImageCodecs.h"

namespace engine {

Image::Image(int width, int height, Pixel4 fill)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return;
    width_ = width;
    height_ = height;
    pixels_.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

bool Image::initWithBytes(const uint8_t* data, size_t size)
{
    *this = Image();
    codecs::Decoded decoded;
    bool ok = codecs::isPng(data, size)    ? codecs::decodePng(data, size, kMaxSide, decoded)
              : codecs::isJpeg(data, size) ? codecs::decodeJpeg(data, size, kMaxSide, decoded)
                                           : false;
    // An opaque picture is its own premultiplied form: nothing to multiply.
    if (!ok || !initWithPixels(decoded.width, decoded.height, std::move(decoded.rgba), decoded.opaque)) return false;
    opaque_ = decoded.opaque;
    return true;
}

bool Image::initWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != size_t(width) * height * 4) {
        *this = Image();
        return false;
    }
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    opaque_ = false;
    pixels_ = std::move(rgba);
    coverage_.reset();
    return true;
}

std::vector<uint8_t> Image::encodePng() const
{
    return codecs::encodePng(pixels_.data(), width_, height_);
}

bool Image::savePng(const std::string& path) const
{
    std::vector<uint8_t> bytes = encodePng();
    if (bytes.empty()) return false;
    return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Image::premultiplyAlpha()
{
    if (premultiplied_) return;
    premultiplied_ = true;
    uint8_t* p = pixels_.data();
    for (size_t i = 0, n = pixels_.size(); i < n; i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        // (c * a + 127) / 255, exact for every byte pair.
        for (int c = 0; c < 3; ++c) {
            unsigned t = p[i + c] * a + 128;
            p[i + c] = uint8_t((t + (t >> 8)) >> 8);
        }
    }
}

Pixel4 Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
