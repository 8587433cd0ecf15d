/*
 * Builds a shader program on the current backend and keeps its uniform values on this side.
 * Setters store a value and list it as changed; takeChangedUniforms() hands over the list and
 * starts a new one, so values set repeatedly in between are passed on once, with the last value.
 */
#include "engine/render/ShaderProgram.h"

#include <cstdio>
#include <cstring>

#include "engine/render/RenderBackend.h"

namespace engine {

ShaderProgram* ShaderProgram::create(const std::string& vertexSource, const std::string& fragmentSource)
{
    ShaderProgram* program = new ShaderProgram();
    if (!program->init(vertexSource, fragmentSource)) {
        std::fprintf(stderr, "ShaderProgram: %s\n", program->lastLog().c_str());
        // Drops the reference that came with new; on success autorelease() takes charge of it
        // instead.
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool ShaderProgram::init(const std::string& vertexSource, const std::string& fragmentSource)
{
    log_.clear();
    RenderBackend* backend = RenderBackend::current();
    if (handle_) return false;
    if (!backend) {
        log_ = "no render backend";
        return false;
    }
    handle_ = backend->createProgram(vertexSource, fragmentSource, log_);
    if (!handle_) return false;
    // Must be set before the uniform below, whose location is looked up through device_.
    device_ = DeviceLink(backend);
    // Samplers default to unit 0; set it anyway so a reused program is not surprised.
    setUniformInt("u_texture", 0);
    return true;
}

ShaderProgram::~ShaderProgram()
{
    if (RenderBackend* backend = device_.backend(); backend && handle_) backend->deleteProgram(handle_);
}

int ShaderProgram::uniformLocation(const std::string& name)
{
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    RenderBackend* backend = device_.backend();
    int location = backend && handle_ ? backend->uniformLocation(handle_, name) : -1;
    // A location of -1 is remembered too, so a name the program lacks is asked for once.
    locations_.emplace(name, location);
    return location;
}

// Finds or makes the stored value and marks it changed; null for an unknown name, which makes the
// setters do nothing. The kind is the number of floats (1, 2, 4 or 16), or -1 for an integer.
ShaderProgram::Uniform* ShaderProgram::slot(const std::string& name, int kind)
{
    auto found = values_.find(name);
    if (found == values_.end()) {
        int location = uniformLocation(name);
        if (location < 0) return nullptr;
        found = values_.emplace(name, Uniform{}).first;
        found->second.location = location;
    }
    Uniform& value = found->second;
    value.kind = kind;
    // The flag keeps a value from being listed twice.
    if (!value.dirty) {
        value.dirty = true;
        dirty_.push_back(&value);
    }
    return &value;
}

void ShaderProgram::setUniform(const std::string& name, float x)
{
    if (Uniform* v = slot(name, 1)) v->data[0] = x;
}

void ShaderProgram::setUniform(const std::string& name, float x, float y)
{
    if (Uniform* v = slot(name, 2)) {
        v->data[0] = x;
        v->data[1] = y;
    }
}

void ShaderProgram::setUniform(const std::string& name, float x, float y, float z, float w)
{
    if (Uniform* v = slot(name, 4)) {
        v->data[0] = x;
        v->data[1] = y;
        v->data[2] = z;
        v->data[3] = w;
    }
}

void ShaderProgram::setUniformInt(const std::string& name, int value)
{
    if (Uniform* v = slot(name, -1)) v->integer = value;
}

void ShaderProgram::setUniformMatrix4(const std::string& name, const float* matrix16)
{
    if (!matrix16) return;
    if (Uniform* v = slot(name, 16)) std::memcpy(v->data, matrix16, sizeof(v->data));
}

void ShaderProgram::setProjection(const float* matrix16, unsigned serial)
{
    // The matrix itself is not compared: a caller with a new matrix must pass a new serial.
    if (serial == projectionSerial_) return;
    projectionSerial_ = serial;
    setUniformMatrix4("u_projection", matrix16);
}

std::vector<ShaderProgram::Uniform*> ShaderProgram::takeChangedUniforms()
{
    // unordered_map keeps element addresses stable, so the pointers stay valid.
    std::vector<Uniform*> changed;
    changed.swap(dirty_);
    // Lets the next set list the value again. The pointers lead to the live values, so a set made
    // before they are read shows through.
    for (Uniform* value : changed) value->dirty = false;
    return changed;
}

}  // namespace engine
