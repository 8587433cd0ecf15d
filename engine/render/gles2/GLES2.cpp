#include "engine/render/gles2/GLES2.h"

#include <cstring>

namespace engine::gles2 {

bool isEmbeddedContext()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return !version || std::strncmp(version, "OpenGL ES", 9) == 0 || std::strncmp(version, "WebGL", 5) == 0;
}

bool hasExtension(const char* extension)
{
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all || !extension || !*extension) return false;
    size_t length = std::strlen(extension);
    for (const char* p = std::strstr(all, extension); p; p = std::strstr(p + 1, extension)) {
        bool startsWord = p == all || p[-1] == ' ';
        bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace engine::gles2
