// The device objects of GLES2Backend: textures (RGBA8, no mipmaps: NPOT textures cannot have
// them on GLES2), shader programs, and render targets, whose stencil needs
// OES_packed_depth_stencil (Mesa, ANGLE and every WebGL have it; without it a target is made
// without stencil).

#include <cstring>

#include "engine/render/gles2/GLES2.h"
#include "engine/render/gles2/GLES2Backend.h"

namespace engine {

namespace {

GLint glFilter(TextureFilter f) { return f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR; }

void drainErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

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

// --- textures -------------------------------------------------------------------

DeviceHandle GLES2Backend::createTexture(int width, int height, const void* pixels, TextureFilter filter)
{
    drainErrors();
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

bool GLES2Backend::uploadTextureRows(DeviceHandle texture, int width, int firstRow, int rows, const void* pixels)
{
    drainErrors();
    glBindTexture(GL_TEXTURE_2D, texture);
    // The batch loop binds by what it last bound; this bind was behind its back.
    texture_ = ~0u;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return glGetError() == GL_NO_ERROR;
}

void GLES2Backend::setTextureFilter(DeviceHandle texture, TextureFilter filter)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(filter));
}

void GLES2Backend::setTextureWrap(DeviceHandle texture, TextureWrap wrap)
{
    GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

void GLES2Backend::deleteTexture(DeviceHandle texture)
{
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

// --- shader programs ------------------------------------------------------------------

DeviceHandle GLES2Backend::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                         std::string& log)
{
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log += "link: " + infoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

int GLES2Backend::uniformLocation(DeviceHandle program, const std::string& name)
{
    return glGetUniformLocation(program, name.c_str());
}

void GLES2Backend::deleteProgram(DeviceHandle program)
{
    glDeleteProgram(program);
}

void GLES2Backend::sendUniforms(ShaderProgram& program)
{
    for (const ShaderProgram::Uniform* v : program.takeChangedUniforms()) {
        switch (v->kind) {
        case -1: glUniform1i(v->location, v->integer); break;
        case 1: glUniform1f(v->location, v->data[0]); break;
        case 2: glUniform2f(v->location, v->data[0], v->data[1]); break;
        case 4: glUniform4f(v->location, v->data[0], v->data[1], v->data[2], v->data[3]); break;
        case 16: glUniformMatrix4fv(v->location, 1, GL_FALSE, v->data); break;
        default: break;
        }
    }
}

// --- render targets ---------------------------------------------------------------------

DeviceHandle GLES2Backend::createRenderTarget(DeviceHandle texture, int width, int height, bool withStencil)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    if (!framebuffer) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    GLuint depthStencil = 0;
    if (withStencil && gles2::hasExtension("GL_OES_packed_depth_stencil")) {
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
        return 0;
    }
    if (depthStencil) depthStencils_[framebuffer] = depthStencil;
    return framebuffer;
}

void GLES2Backend::deleteRenderTarget(DeviceHandle target)
{
    GLuint framebuffer = target;
    glDeleteFramebuffers(1, &framebuffer);
    if (auto found = depthStencils_.find(target); found != depthStencils_.end()) {
        glDeleteRenderbuffers(1, &found->second);
        depthStencils_.erase(found);
    }
}

}  // namespace engine
