#pragma once
// Sources of the programs the renderer makes at start (GLSL ES 1.00).

namespace engine::shaders {

inline constexpr const char* kQuadVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

/// Colours are premultiplied on both sides, so a plain product keeps them so.
inline constexpr const char* kQuadFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

/// The default program for batches whose vertices are all opaque white (most sprites):
/// one varying fewer makes a software rasteriser set up and bin each triangle faster.
inline constexpr const char* kUntintedQuadVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

inline constexpr const char* kUntintedQuadFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

}  // namespace engine::shaders
