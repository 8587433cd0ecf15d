#pragma once
// The commands one frame is made of, run by the backend in the order they were queued.

#include <cstdint>
#include <functional>
#include <variant>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StencilState.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Handed to a custom command while it runs.
struct CustomDrawContext {
    /// Column-major 4x4 matrix from target pixels (y up) to clip space.
    const float* projection = nullptr;
    unsigned projectionSerial = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    /// Add the GL draw calls the command made, so the frame's stats stay true.
    unsigned drawCalls = 0;
};

/// Runs on the render thread at flush, with all earlier commands already issued to the
/// device. On the GL backend it may change any GL state (the backend restores its own
/// afterwards); the null backend just calls it. It must not queue commands on the renderer.
using CustomDraw = std::function<void(CustomDrawContext&)>;

/// Gets the pixels of a read-back (rows top-down, premultiplied); empty when the device has
/// none to give (the null backend, an error).
using ReadbackDone = std::function<void(Image)>;

namespace command {

/// `quadCount` quads from the frame's quad array, starting at `firstQuad`.
struct QuadBatch {
    RefPtr<Texture2D> texture;
    RefPtr<ShaderProgram> program;
    BlendFunc blend;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    /// Every vertex colour is opaque white, so the colour need not be interpolated.
    bool untinted = true;
};
struct Custom {
    CustomDraw draw;
};
struct Clear {
    Color4 color;
    bool stencil = false;
};
/// Later commands draw into `target` (viewport and projection follow its size) until the matching pop.
struct PushTarget {
    RefPtr<RenderTarget> target;
};
struct PopTarget {};
/// Scissor rectangle in target pixels, origin bottom-left.
struct Scissor {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;
};
struct Stencil {
    StencilState state;
};
/// Reads a rectangle of the current target (target pixels, origin bottom-left).
struct Readback {
    int x = 0, y = 0, width = 0, height = 0;
    ReadbackDone done;
};

}  // namespace command

using RenderCommand = std::variant<command::QuadBatch, command::Custom, command::Clear, command::PushTarget,
                                   command::PopTarget, command::Scissor, command::Stencil, command::Readback>;

}  // namespace engine
