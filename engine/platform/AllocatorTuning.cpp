#include "engine/platform/AllocatorTuning.h"

#include <malloc.h>

namespace engine {

void tuneAllocatorForFrameLoop()
{
#if defined(__GLIBC__)
    // Blocks below 32 MB come from the heap rather than fresh mappings, and the heap is
    // trimmed only when more than 64 MB sit free at its top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
