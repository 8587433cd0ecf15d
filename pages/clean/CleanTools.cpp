/*
 * Picks a stroke's sound file; the compressor alone consumes a random number, one per call.
 */
#include "pages/clean/CleanTools.h"

#include "engine/core/Random.h"

namespace dunedig {

std::string toolSoundFile(const CleanToolSpec& tool)
{
    if (tool.tag != kCleanCompressor) return tool.sound;
    return "compressore" + std::to_string(engine::Random::rand() % kCompressorSoundCount) + ".mp3";
}

}  // namespace dunedig
