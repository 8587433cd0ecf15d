// Prints the engine's own length of each sound file named, one line each:
// "<seconds>\t<file>", or "-1\t<file>" for a file the engine cannot measure. The asset check
// compares these with its own reading of the files.
//
//   sound_length FILE...

#include <cstdio>

#include "engine/audio/SoundDuration.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) std::printf("%.6f\t%s\n", engine::soundFileDuration(argv[i]), argv[i]);
    return 0;
}
