// Sound lengths from MP3, Ogg and WAV containers: every reader on every input, whatever its signature.

#include <cmath>

#include "engine/audio/SoundDuration.h"
#include "fuzz/support/FuzzInput.h"

namespace {

void checkSeconds(double seconds)
{
    FUZZ_CHECK(seconds == -1.0 || (std::isfinite(seconds) && seconds >= 0.0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    checkSeconds(engine::mp3Duration(bytes));
    checkSeconds(engine::oggDuration(bytes));
    checkSeconds(engine::wavDuration(bytes));
    checkSeconds(engine::soundDuration(bytes));
    return 0;
}
