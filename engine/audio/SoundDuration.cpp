#include "engine/audio/SoundDuration.h"

#include <cstring>
#include <vector>

#include "engine/core/FileRead.h"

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
    auto bytes = readWholeFile(path);
    return bytes ? soundDuration(*bytes) : -1.0;
}

}  // namespace engine
