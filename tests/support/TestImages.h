#pragma once
// Pictures made in a test, pixel by pixel, and the plain colours pixel tests compare with.

#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Image.h"

namespace testsupport {

constexpr engine::Pixel4 kBlack{0, 0, 0, 255};
constexpr engine::Pixel4 kRed{255, 0, 0, 255};
constexpr engine::Pixel4 kGreen{0, 255, 0, 255};
constexpr engine::Pixel4 kBlue{0, 0, 255, 255};
constexpr engine::Pixel4 kWhite{255, 255, 255, 255};
constexpr engine::Pixel4 kClear{0, 0, 0, 0};

/// A width x height picture (rows top-down) whose pixel (x, y) is pixel(x, y); not premultiplied.
inline engine::Image imageOf(int width, int height, const std::function<engine::Pixel4(int x, int y)>& pixel)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Pixel4 p = pixel(x, y);
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    }
    engine::Image image;
    image.initWithPixels(width, height, std::move(bytes));
    return image;
}

}  // namespace testsupport
