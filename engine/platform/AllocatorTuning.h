#pragma once

namespace engine {

/// Keeps freed memory in the process between frames instead of handing it back to the
/// system. The GL driver allocates and frees tens of megabytes every frame; with glibc's
/// defaults each frame pays for unmapping them and faulting them in again (about 40 % of
/// a frame of 50,000 small sprites under llvmpipe). Costs at most 64 MB of retained heap.
/// Call once at start, before the GL context exists.
void tuneAllocatorForFrameLoop();

/// Hands the heap's free pages back to the system, in every thread's arena, however far from
/// the top of the heap they sit. Costs a few milliseconds on a large heap: call it at a moment
/// that drops a lot at once (a page's pictures), not every frame.
void returnFreedMemory();

}  // namespace engine
