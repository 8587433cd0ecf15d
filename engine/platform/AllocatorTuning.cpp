#include "engine/platform/AllocatorTuning.h"

#include <malloc.h>

namespace engine {

void tuneAllocatorForFrameLoop()
{
#if defined(__GLIBC__)
    // Blocks below 1 MB come from the heap rather than fresh mappings, and the heap is
    // trimmed only when more than 64 MB sit free at its top. A decoded picture is larger: it
    // gets a mapping of its own that goes back to the system the moment it is freed after its
    // upload, instead of a hole in the heap that the page change's trim must hand back page by
    // page in one frame (up to 15 ms).
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // One heap for every thread. A picture decoded on a worker would otherwise live in that
    // worker's own arena, whose top is never handed back below the trim threshold (and
    // malloc_trim trims only the main heap's top): each worker kept the largest picture it had
    // decoded, about 100 MB over three workers. Workers allocate a few large blocks a picture,
    // so sharing the lock costs nothing measurable.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
