#pragma once
// How a drawn colour combines with the target: result = src * srcFactor + dst * dstFactor.

#include <cstdint>

namespace engine {

enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

/// Blend factors of one draw. Colours in the engine are premultiplied by alpha,
/// so the usual "over" blend is {One, OneMinusSrcAlpha}.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;
    /// True when the pair is {One, Zero}: the backend then turns blending off entirely.
    constexpr bool isDisabled() const { return src == BlendFactor::One && dst == BlendFactor::Zero; }

    /// Premultiplied "over": the default of every quad.
    static constexpr BlendFunc premultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    /// Adds the premultiplied source to the target (glows, sparks).
    static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
    /// Replaces the target, alpha included.
    static constexpr BlendFunc disabled() { return {BlendFactor::One, BlendFactor::Zero}; }
};

}  // namespace engine
