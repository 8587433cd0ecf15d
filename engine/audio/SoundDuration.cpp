#include "engine/audio/SoundDuration.h"

#include <cstring>
#include <fstream>
#include <iterator>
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1.0;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return -1.0;
    }
    return soundDuration(bytes);
}

}  // namespace engine
