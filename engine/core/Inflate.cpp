#include "engine/core/Inflate.h"

#include <zlib.h>

#include <climits>

namespace engine {

bool looksCompressed(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 2) return false;
    const bool gzip = bytes[0] == 0x1f && bytes[1] == 0x8b;
    // zlib: deflate method, and the header's check bits make it a multiple of 31.
    const bool zlib = (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
    return gzip || zlib;
}

std::optional<std::vector<uint8_t>> inflateBytes(std::span<const uint8_t> bytes, size_t maxSize)
{
    if (bytes.empty() || bytes.size() > UINT_MAX) return std::nullopt;
    z_stream stream{};
    // 15 window bits, +32: take either a gzip or a zlib header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const size_t produced = sizeof chunk - stream.avail_out;
        if (out.size() + produced > maxSize) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        // No progress and nothing left to read: the data stops short of its end.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace engine
