#pragma once

namespace engine {

/// Fills a column-major 4x4 matrix mapping pixels of a width x height target
/// (origin bottom-left, y up) to clip space.
inline void orthoProjection(int width, int height, float out[16])
{
    for (int i = 0; i < 16; ++i) out[i] = 0.f;
    out[0] = width > 0 ? 2.f / float(width) : 0.f;
    out[5] = height > 0 ? 2.f / float(height) : 0.f;
    out[10] = -1.f;
    out[12] = -1.f;
    out[13] = -1.f;
    out[15] = 1.f;
}

}  // namespace engine
