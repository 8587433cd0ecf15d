#include <png.h>

#include <cstring>

#include "engine/render/ImageCodecs.h"

namespace engine::codecs {

bool isPng(const uint8_t* data, size_t size)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return data && size >= 8 && std::memcmp(data, signature, 8) == 0;
}

bool decodePng(const uint8_t* data, size_t size, int maxSide, Decoded& out)
{
    if (!isPng(data, size)) return false;
    // The simplified API reports every libpng error as a false return, never a longjmp out of here.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    if (image.width == 0 || image.height == 0 || image.width > unsigned(maxSide) ||
        image.height > unsigned(maxSide)) {
        png_image_free(&image);
        return false;
    }
    // What the file holds, before asking for RGBA: no alpha flag means neither an alpha
    // channel nor a tRNS chunk.
    const bool opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba = std::move(pixels);
    out.opaque = opaque;
    return true;
}

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, rgba, 0, nullptr)) return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba, 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

}  // namespace engine::codecs
