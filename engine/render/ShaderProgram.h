#pragma once
// A linked GLSL ES 1.00 program of the current render backend, with uniforms set by name.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/DeviceLink.h"

namespace engine {

/// Attribute names bound before linking, matching the quad vertex layout:
/// `a_position` (vec2), `a_texCoord` (vec2), `a_color` (vec4, premultiplied).
/// Every program also gets `uniform mat4 u_projection` (target pixels to clip space)
/// and `uniform sampler2D u_texture` (unit 0) from the backend when it declares them.
///
/// Sources are GLSL ES 1.00. On desktop GL the backend prepends `#version 120` and
/// empty lowp/mediump/highp macros, so keep `precision` lines inside `#ifdef GL_ES`.
class ShaderProgram : public Ref {
public:
    /// A value waiting to be sent to the device.
    struct Uniform {
        int location = -1;
        int kind = 0;  // number of floats 1..4, 16 for a matrix, -1 for an int
        float data[16] = {};
        int integer = 0;
        bool dirty = false;
    };

    /// Compiles and links on the current backend; autoreleased, null on failure (the log is
    /// in lastLog()). The program is deleted with the object.
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    bool init(const std::string& vertexSource, const std::string& fragmentSource);

    /// Values are kept in the program and sent to the device when it is next bound for a draw.
    /// Commands are run at flush, so a value set while queueing applies to every command of
    /// that flush; set it inside a custom command for per-draw values. Unknown names are ignored.
    void setUniform(const std::string& name, float x);
    void setUniform(const std::string& name, float x, float y);
    void setUniform(const std::string& name, float x, float y, float z, float w);
    void setUniform(const std::string& name, Color4 c) { setUniform(name, c.r, c.g, c.b, c.a); }
    void setUniformInt(const std::string& name, int value);
    /// Column-major 4x4 matrix.
    void setUniformMatrix4(const std::string& name, const float* matrix16);
    /// Location of a uniform, looked up once and cached; -1 when the program has none.
    int uniformLocation(const std::string& name);
    /// Sets u_projection unless `serial` says it already holds this matrix.
    void setProjection(const float* matrix16, unsigned serial);

    /// For the backend: the uniforms changed since the last call, marked clean again.
    /// The pointers stay valid for the program's life.
    std::vector<Uniform*> takeChangedUniforms();

    /// The backend's name of the program, for the backend; 0 before init.
    DeviceHandle handle() const { return handle_; }
    const std::string& lastLog() const { return log_; }

    ShaderProgram() = default;

protected:
    ~ShaderProgram() override;

private:
    Uniform* slot(const std::string& name, int kind);

    DeviceLink device_;
    DeviceHandle handle_ = 0;
    unsigned projectionSerial_ = 0;
    std::string log_;
    std::unordered_map<std::string, int> locations_;
    std::unordered_map<std::string, Uniform> values_;
    std::vector<Uniform*> dirty_;
};

}  // namespace engine
