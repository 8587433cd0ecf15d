#pragma once
// The one place that includes the GL headers. Everything in engine/render/gles2 uses only
// GLES 2.0 entry points (plus OES_packed_depth_stencil when present), so the same code runs on
// GLES2, on desktop GL through its ES2 compatibility, and on WebGL 1.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine::gles2 {

/// True when the current context is OpenGL ES (or WebGL), false for desktop GL.
bool isEmbeddedContext();
/// True when the current context names `extension` in GL_EXTENSIONS.
bool hasExtension(const char* extension);

}  // namespace engine::gles2
