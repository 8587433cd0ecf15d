// Times decoding one 2048x1536 picture to RGBA8 with each candidate decoder:
// libpng, libspng and stb_image for PNG; libjpeg-turbo and stb_image for JPEG.
// The picture is generated here (soft gradients, shapes with hard edges and a
// little grain, like painted game art), encoded once as PNG and as q90 JPEG,
// then every decoder runs on the same bytes. Google Benchmark times them, five
// repetitions each, interleaved at random so that machine drift spreads over all
// of them, and reports the median, mean and spread of the repetitions.
//
// usage: bench_image_decode [Google Benchmark flags, e.g. --benchmark_repetitions=9]
//
// libspng is opened at run time (libspng.so.0) so that this program needs no
// link flag beyond the engine's; it is reported as missing when absent (its header,
// from libspng-dev, is only needed for the types).

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <png.h>
#if __has_include(<spng.h>)
#include <spng.h>
// Gates everything that names libspng types. The header is used only for declarations and
// constants: the functions are reached through dlsym, so nothing from it has to be linked.
#define HAVE_SPNG_HEADER 1
#endif

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#if __has_include(<stb/stb_image.h>)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define HAVE_STB 1
#endif

namespace {

using Bytes = std::vector<unsigned char>;

// Returns tightly packed RGBA8 rows, top row first. Everything derives from x, y and a fixed noise
// seed, so each run encodes and decodes the same picture.
Bytes makePicture(int w, int h)
{
    Bytes px(size_t(w) * h * 4);
    // State of a 32-bit xorshift generator. It must not start at zero, because the three shift-xor
    // steps would then yield zero for ever.
    uint32_t noise = 12345u;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            float fx = float(x) / w, fy = float(y) / h;
            float r = 200 - 80 * fy + 30 * std::sin(fx * 17.f + fy * 5.f);
            float g = 160 - 60 * fy + 25 * std::sin(fy * 23.f);
            float b = 90 + 100 * fy + 20 * std::cos(fx * 11.f);
            // Discs with dark outlines, as the art is drawn.
            float cx = std::fmod(x, 256.f) - 128.f, cy = std::fmod(y, 192.f) - 96.f;
            // Distance from the centre of the current 256x192 cell; at 2048x1536 that makes 8 by 8
            // discs.
            float d = std::sqrt(cx * cx + cy * cy);
            if (d < 70.f) { r = 230 - d; g = 120 + d; b = 60; }
            if (d > 70.f && d < 76.f) { r = g = b = 40; }
            // One grain value from -8 to 7 is shared by the three colour channels, so it changes
            // brightness and leaves alpha alone.
            int grain = int(noise & 15u) - 8;
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            p[0] = (unsigned char)std::clamp(int(r) + grain, 0, 255);
            p[1] = (unsigned char)std::clamp(int(g) + grain, 0, 255);
            p[2] = (unsigned char)std::clamp(int(b) + grain, 0, 255);
            // Opaque within 90 pixels of a disc's centre. Elsewhere alpha falls from 255 to 192
            // and starts again every 64 columns, so the alpha channel carries real data for the
            // PNG decoders.
            p[3] = (unsigned char)(d < 90.f ? 255 : 255 - (x % 64));
        }
    }
    return px;
}

// Returns an empty vector on failure, which main checks for.
Bytes encodePng(const Bytes& rgba, int w, int h)
{
    Bytes out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output buffer this pass only works out the size needed; the second call writes the
    // data and sets size to the bytes actually used, hence the second resize.
    if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return out;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

Bytes encodeJpeg(const Bytes& rgba, int w, int h, int quality)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&c, &mem, &memSize);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 4;
    c.in_color_space = JCS_EXT_RGBA;
    // The defaults are chosen from in_color_space, so that has to be set first, and the quality
    // goes after them because this call resets it. JPEG has no alpha, so the fourth byte of each
    // pixel is dropped.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(&rgba[size_t(c.next_scanline) * w * 4]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The library allocates mem and may move it as it grows; pointer and size are final only after
    // jpeg_finish_compress. The caller owns the block, so it is copied and then freed.
    Bytes out(mem, mem + memSize);
    free(mem);
    return out;
}

bool decodeLibpng(const Bytes& in, Bytes& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, in.data(), in.size())) return false;
    // Set between the two read calls: the first fills in the file's own format, and both
    // PNG_IMAGE_SIZE and the conversion in the second follow the value put here.
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
    png_image_free(&image);
    return ok;
}

#ifdef HAVE_SPNG_HEADER
// Entry points of libspng, looked up by name. decltype takes the signatures from the header
// without referring to the symbols themselves.
struct SpngApi {
    decltype(&spng_ctx_new) ctxNew = nullptr;
    decltype(&spng_ctx_free) ctxFree = nullptr;
    decltype(&spng_set_png_buffer) setBuffer = nullptr;
    decltype(&spng_decoded_image_size) imageSize = nullptr;
    decltype(&spng_decode_image) decode = nullptr;
    bool load()
    {
        // The handle is never closed, since the pointers below are valid only while the library
        // stays loaded.
        void* lib = dlopen("libspng.so.0", RTLD_NOW);
        if (!lib) return false;
        ctxNew = (decltype(ctxNew))dlsym(lib, "spng_ctx_new");
        ctxFree = (decltype(ctxFree))dlsym(lib, "spng_ctx_free");
        setBuffer = (decltype(setBuffer))dlsym(lib, "spng_set_png_buffer");
        imageSize = (decltype(imageSize))dlsym(lib, "spng_decoded_image_size");
        decode = (decltype(decode))dlsym(lib, "spng_decode_image");
        // True only when all five symbols were found. main registers decodeSpng only then, which
        // is why that function calls them without checking.
        return ctxNew && ctxFree && setBuffer && imageSize && decode;
    }
};
SpngApi spng;

bool decodeSpng(const Bytes& in, Bytes& out)
{
    spng_ctx* ctx = spng.ctxNew(0);
    size_t size = 0;
    bool ok = ctx && spng.setBuffer(ctx, in.data(), in.size()) == 0 &&
              spng.imageSize(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        out.resize(size);
        ok = spng.decode(ctx, out.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    }
    spng.ctxFree(ctx);
    return ok;
}
#endif

#ifdef HAVE_STB
// Serves both PNG and JPEG, as stb_image detects the format from the data. It allocates its own
// result, so the copy into out counts in its measured time.
bool decodeStb(const Bytes& in, Bytes& out)
{
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(in.data(), int(in.size()), &w, &h, &n, 4);
    if (!px) return false;
    out.assign(px, px + size_t(w) * h * 4);
    stbi_image_free(px);
    return true;
}
#endif

// mgr must stay the first member: the error handler gets a pointer to it and casts that back to
// the whole JpegError.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

bool decodeTurbo(const Bytes& in, Bytes& out)
{
    jpeg_decompress_struct d{};
    JpegError err{};
    d.err = jpeg_std_error(&err.mgr);
    // libjpeg requires that error_exit does not return, and the stock one ends the process. The
    // jump turns a decoding error into a false result instead.
    err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
    // Has to come before the first call that can fail. The jump runs no destructors, so keep
    // locals that own resources out of this function; out belongs to the caller.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, in.data(), in.size());
    jpeg_read_header(&d, TRUE);
    // jpeg_read_header sets a default here and jpeg_start_decompress acts on it, so the override
    // fits only between them. The output dimensions used below are valid only after the start.
    d.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d);
    out.resize(size_t(d.output_width) * d.output_height * 4);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &out[size_t(d.output_scanline) * d.output_width * 4];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return true;
}

// Every decoder fills its second argument with RGBA8 pixels, resizing it as needed, and returns
// false on failure.
struct Candidate {
    const char* format;
    const char* decoder;
    const Bytes* input;
    bool (*decode)(const Bytes&, Bytes&);
};

constexpr int kWidth = 2048;
constexpr int kHeight = 1536;

void decodeOnce(benchmark::State& state, const Candidate& c, size_t expected)
{
    // Kept across iterations, so after the first decode the vector already has its capacity and
    // later ones do not allocate it again.
    Bytes out;
    for (auto _ : state) {
        if (!c.decode(*c.input, out) || out.size() != expected) {
            state.SkipWithError("the decoder failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Counts decoded bytes, 2048 * 1536 * 4 = 12,582,912 per iteration, not compressed ones, so
    // PNG and JPEG throughput can be compared.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(expected));
}

}  // namespace

int main(int argc, char** argv)
{
    const Bytes picture = makePicture(kWidth, kHeight);
    // Static, like the JPEG below, because the candidates hold pointers to them.
    static const Bytes png = encodePng(picture, kWidth, kHeight);
    static const Bytes jpeg = encodeJpeg(picture, kWidth, kHeight, 90);
    if (png.empty() || jpeg.empty()) {
        std::fprintf(stderr, "image_decode: could not encode the test picture\n");
        return 1;
    }
    std::fprintf(stderr, "image_decode: %dx%d png=%zu bytes jpeg(q90)=%zu bytes\n", kWidth, kHeight, png.size(),
                 jpeg.size());

    static std::vector<Candidate> candidates = {
        {"png", "libpng", &png, decodeLibpng},
        {"jpeg", "libjpeg-turbo", &jpeg, decodeTurbo},
    };
#ifdef HAVE_STB
    candidates.insert(candidates.begin() + 1, {"png", "stb_image", &png, decodeStb});
    candidates.push_back({"jpeg", "stb_image", &jpeg, decodeStb});
#else
    std::printf("png decoder=stb_image missing (install libstb-dev)\n");
#endif
#ifdef HAVE_SPNG_HEADER
    // Inserted at the same place as stb_image was, so the PNG order becomes libpng, libspng,
    // stb_image.
    if (spng.load()) candidates.insert(candidates.begin() + 1, {"png", "libspng", &png, decodeSpng});
    else std::printf("png decoder=libspng missing (libspng.so.0 not found)\n");
#else
    std::printf("png decoder=libspng missing (no spng.h: install libspng-dev)\n");
#endif

    for (const Candidate& c : candidates) {
        const std::string name = std::string(c.format) + "/" + c.decoder;
        benchmark::RegisterBenchmark(name.c_str(), decodeOnce, c, picture.size())
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    // Random interleaving unless the caller says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Placed before the caller's flags: they are parsed in order and a later value replaces an
    // earlier one. args points into interleave, which must therefore outlive the parsing.
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    // Removes the flags it recognises and lowers count, so whatever remains after the program name
    // is an unknown argument and ends the run with status 2.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
