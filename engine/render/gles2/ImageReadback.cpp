// Image::readFramebuffer on GLES 2.0 (RGBA8 readback, always supported).

#include "engine/render/Image.h"
#include "engine/render/gles2/GLES2.h"

#include <cstring>

namespace engine {

Image Image::readFramebuffer(int x, int y, int width, int height)
{
    Image image;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return image;
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(stride * height);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return image;
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        std::memcpy(&topDown[stride * row], &bottomUp[stride * (height - 1 - row)], stride);
    }
    // What the framebuffer holds is premultiplied already: it was blended that way.
    image.initWithPixels(width, height, std::move(topDown), true);
    return image;
}

}  // namespace engine
