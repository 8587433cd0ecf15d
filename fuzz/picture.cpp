// PNG and JPEG pictures, as every sprite and texture loads them.

#include "engine/render/Image.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Image image;
    if (!image.initWithBytes(data, size)) {
        FUZZ_CHECK(image.empty());
        return 0;
    }
    FUZZ_CHECK(image.width() >= 1 && image.width() <= engine::Image::kMaxSide);
    FUZZ_CHECK(image.height() >= 1 && image.height() <= engine::Image::kMaxSide);
    FUZZ_CHECK(image.byteSize() == size_t(image.width()) * size_t(image.height()) * 4);
    image.premultiplyAlpha();
    (void)image.pixel(image.width() - 1, image.height() - 1);
    return 0;
}
