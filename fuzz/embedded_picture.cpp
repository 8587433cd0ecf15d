// The pictures particle files embed: base64 of a PNG, plain, gzipped or zlib-wrapped. The
// input is taken both as the picture's bytes (encoded here, so mutations reach the
// inflater and the decoder) and as the base64 text itself.

#include "engine/scene/particles/ParticleFile.h"
#include "fuzz/support/FuzzInput.h"

namespace {

std::string toBase64(const uint8_t* data, size_t size)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < size; i += 3) {
        const uint32_t group = uint32_t(data[i]) << 16 | (i + 1 < size ? uint32_t(data[i + 1]) << 8 : 0) |
                               (i + 2 < size ? uint32_t(data[i + 2]) : 0);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += i + 1 < size ? kAlphabet[group >> 6 & 63] : '=';
        out += i + 2 < size ? kAlphabet[group & 63] : '=';
    }
    return out;
}

void check(const engine::Image& image)
{
    if (!image.empty()) FUZZ_CHECK(image.byteSize() == size_t(image.width()) * size_t(image.height()) * 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(engine::decodeEmbeddedPicture(toBase64(data, size)));
    check(engine::decodeEmbeddedPicture(fuzzsupport::asText(data, size)));
    return 0;
}
