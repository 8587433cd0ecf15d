#pragma once
#include <cstdint>

namespace engine {

/// Byte RGB colour, channels 0..255.
struct Color3 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3&) const = default;

    static constexpr Color3 white() { return {255, 255, 255}; }
    static constexpr Color3 black() { return {0, 0, 0}; }
};

/// Float RGBA colour, channels 0..1.
struct Color4 {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color4&) const = default;
};

/// Byte RGBA colour, channels 0..255 (a pixel as it sits in memory).
struct Pixel4 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel4&) const = default;
};

}  // namespace engine
