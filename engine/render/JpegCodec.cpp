// libjpeg reports errors through a callback that must not return; it jumps
// back here instead, so every failure ends as `false` with the decoder freed.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "engine/render/ImageCodecs.h"

namespace engine::codecs {

namespace {

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr) {}

}  // namespace

bool isJpeg(const uint8_t* data, size_t size)
{
    return data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool decodeJpeg(const uint8_t* data, size_t size, int maxSide, Decoded& out)
{
    if (!isJpeg(data, size)) return false;
    jpeg_decompress_struct decoder{};
    ErrorTrap trap{};
    decoder.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = onError;
    trap.manager.output_message = onMessage;
    // Lives outside the setjmp scope so that a jump back cannot leave it half-built.
    static thread_local std::vector<uint8_t> pixels;
    pixels.clear();
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&decoder);
        pixels = {};
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data, (unsigned long)size);
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK || decoder.image_width == 0 ||
        decoder.image_height == 0 || decoder.image_width > unsigned(maxSide) ||
        decoder.image_height > unsigned(maxSide)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    const size_t stride = size_t(decoder.output_width) * 4;
    pixels.resize(stride * decoder.output_height);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = &pixels[stride * decoder.output_scanline];
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1) break;
    }
    // libjpeg pads a truncated file with grey and only warns; such a picture is rejected.
    bool ok = decoder.output_scanline == decoder.output_height && trap.manager.num_warnings == 0;
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    if (!ok) {
        pixels = {};
        return false;
    }
    out.width = int(decoder.output_width);
    out.height = int(decoder.output_height);
    out.rgba = std::move(pixels);
    out.opaque = true;
    pixels = {};
    return true;
}

}  // namespace engine::codecs
