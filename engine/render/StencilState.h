#pragma once
// Depth-free stencil and colour-mask state, as a clipping node sets it around its content.

#include <cstdint>

namespace engine {

enum class CompareFunc : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp : uint8_t { Keep, Zero, Replace, Increment, Decrement, Invert, IncrementWrap, DecrementWrap };

struct StencilState {
    bool enabled = false;
    CompareFunc func = CompareFunc::Always;
    uint8_t reference = 0;
    uint8_t readMask = 0xff;
    uint8_t writeMask = 0xff;
    StencilOp stencilFail = StencilOp::Keep;
    StencilOp depthFail = StencilOp::Keep;
    StencilOp pass = StencilOp::Keep;
    /// False while drawing a mask shape that must only touch the stencil.
    bool writeColor = true;

    constexpr bool operator==(const StencilState&) const = default;
};

}  // namespace engine
