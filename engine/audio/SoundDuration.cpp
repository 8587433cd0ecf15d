#include "engine/audio/SoundDuration.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

bool startsWith(std::span<const uint8_t> bytes, const char* magic)
{
    const size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

}  // namespace

double soundDuration(std::span<const uint8_t> bytes)
{
    if (startsWith(bytes, "RIFF")) {
        return wavDuration(bytes);
    }
    if (startsWith(bytes, "OggS")) {
        return oggDuration(bytes);
    }
    return mp3Duration(bytes);
}

double soundFileDuration(const std::string& path)
{
    // stdio rather than a stream: a stream's read of a directory throws.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return -1.0;
    }
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? -1.0 : soundDuration(bytes);
}

}  // namespace engine
