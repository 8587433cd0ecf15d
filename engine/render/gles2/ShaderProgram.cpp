// ShaderProgram on GLES 2.0.

#include "engine/render/ShaderProgram.h"

#include <cstdio>
#include <cstring>

#include "engine/render/gles2/GLES2.h"

namespace engine {

namespace {

std::string preamble()
{
    if (gles2::isEmbeddedContext()) return "#version 100\n";
    return "#version 120\n#define lowp\n#define mediump\n#define highp\n";
}

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return {};
    std::string log(size_t(length), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

GLuint compile(GLenum type, const std::string& source, std::string& log)
{
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    std::string full = preamble() + source;
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log += (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram* ShaderProgram::create(const std::string& vertexSource, const std::string& fragmentSource)
{
    ShaderProgram* program = new ShaderProgram();
    if (!program->init(vertexSource, fragmentSource)) {
        std::fprintf(stderr, "ShaderProgram: %s\n", program->lastLog().c_str());
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool ShaderProgram::init(const std::string& vertexSource, const std::string& fragmentSource)
{
    log_.clear();
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log_);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, log_) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    name_ = glCreateProgram();
    glAttachShader(name_, vs);
    glAttachShader(name_, fs);
    glBindAttribLocation(name_, 0, "a_position");
    glBindAttribLocation(name_, 1, "a_texCoord");
    glBindAttribLocation(name_, 2, "a_color");
    glLinkProgram(name_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(name_, GL_LINK_STATUS, &ok);
    if (!ok) {
        log_ += "link: " + infoLog(name_, true);
        glDeleteProgram(name_);
        name_ = 0;
        return false;
    }
    // Samplers default to unit 0 in GL; set it anyway so a reused program is not surprised.
    setUniformInt("u_texture", 0);
    return true;
}

ShaderProgram::~ShaderProgram()
{
    if (name_) glDeleteProgram(name_);
}

int ShaderProgram::uniformLocation(const std::string& name)
{
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    int location = name_ ? glGetUniformLocation(name_, name.c_str()) : -1;
    locations_.emplace(name, location);
    return location;
}

ShaderProgram::Value* ShaderProgram::slot(const std::string& name, int kind)
{
    auto found = values_.find(name);
    if (found == values_.end()) {
        int location = uniformLocation(name);
        if (location < 0) return nullptr;
        found = values_.emplace(name, Value{}).first;
        found->second.location = location;
    }
    Value& value = found->second;
    value.kind = kind;
    if (!value.dirty) {
        value.dirty = true;
        dirty_.push_back(&value);
    }
    return &value;
}

void ShaderProgram::setUniform(const std::string& name, float x)
{
    if (Value* v = slot(name, 1)) v->data[0] = x;
}

void ShaderProgram::setUniform(const std::string& name, float x, float y)
{
    if (Value* v = slot(name, 2)) {
        v->data[0] = x;
        v->data[1] = y;
    }
}

void ShaderProgram::setUniform(const std::string& name, float x, float y, float z, float w)
{
    if (Value* v = slot(name, 4)) {
        v->data[0] = x;
        v->data[1] = y;
        v->data[2] = z;
        v->data[3] = w;
    }
}

void ShaderProgram::setUniformInt(const std::string& name, int value)
{
    if (Value* v = slot(name, -1)) v->integer = value;
}

void ShaderProgram::setUniformMatrix4(const std::string& name, const float* matrix16)
{
    if (!matrix16) return;
    if (Value* v = slot(name, 16)) std::memcpy(v->data, matrix16, sizeof(v->data));
}

void ShaderProgram::setProjection(const float* matrix16, unsigned serial)
{
    if (serial == projectionSerial_) return;
    projectionSerial_ = serial;
    setUniformMatrix4("u_projection", matrix16);
}

void ShaderProgram::use()
{
    glUseProgram(name_);
    applyUniforms();
}

void ShaderProgram::applyUniforms()
{
    // unordered_map keeps element addresses stable, so the pointers in dirty_ stay valid.
    for (Value* v : dirty_) {
        switch (v->kind) {
        case -1: glUniform1i(v->location, v->integer); break;
        case 1: glUniform1f(v->location, v->data[0]); break;
        case 2: glUniform2f(v->location, v->data[0], v->data[1]); break;
        case 4: glUniform4f(v->location, v->data[0], v->data[1], v->data[2], v->data[3]); break;
        case 16: glUniformMatrix4fv(v->location, 1, GL_FALSE, v->data); break;
        default: break;
        }
        v->dirty = false;
    }
    dirty_.clear();
}

}  // namespace engine
