#pragma once
// The file formats behind Image. libpng and libjpeg-turbo were picked by
// bench/image_decode (faster than libspng and stb_image on a 2048x1536 picture).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::codecs {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top-down
    /// The file has no alpha (a JPEG, a PNG without an alpha channel or transparency chunk):
    /// every pixel is opaque, so the colours are premultiplied as they stand.
    bool opaque = false;
};

bool isPng(const uint8_t* data, size_t size);
bool isJpeg(const uint8_t* data, size_t size);
/// False on anything that is not a whole, sane image of at most maxSide per side.
bool decodePng(const uint8_t* data, size_t size, int maxSide, Decoded& out);
bool decodeJpeg(const uint8_t* data, size_t size, int maxSide, Decoded& out);
/// PNG bytes of RGBA rows; empty on failure.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height);

}  // namespace engine::codecs
