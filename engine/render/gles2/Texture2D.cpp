// Texture2D on GLES 2.0: RGBA8, no mipmaps (NPOT textures cannot have them on GLES2).

#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"
#include "engine/render/gles2/GLES2.h"

namespace engine {

namespace {

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

GLint glFilter(TextureFilter f) { return f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR; }

}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image, TextureFilter filter)
{
    return createAutoreleased<Texture2D>(image, filter);
}

Texture2D* Texture2D::createEmpty(int width, int height, TextureFilter filter)
{
    Texture2D* texture = new Texture2D();
    if (!texture->initEmpty(width, height, filter)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::init(const Image& image, TextureFilter filter)
{
    if (image.empty()) return false;
    if (image.isPremultiplied()) return create(image.width(), image.height(), image.data(), filter);
    Image copy = image;
    copy.premultiplyAlpha();
    return create(copy.width(), copy.height(), copy.data(), filter);
}

bool Texture2D::initEmpty(int width, int height, TextureFilter filter)
{
    if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) return false;
    return create(width, height, nullptr, filter);
}

bool Texture2D::create(int width, int height, const void* pixels, TextureFilter filter)
{
    if (name_) return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) return false;
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &name_);
    if (!name_) return false;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name_);
        name_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    filter_ = filter;
    return true;
}

Texture2D::~Texture2D()
{
    if (name_) glDeleteTextures(1, &name_);
}

void Texture2D::setFilter(TextureFilter filter)
{
    if (filter == filter_ || !name_) return;
    filter_ = filter;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(filter));
}

bool Texture2D::setWrap(TextureWrap wrap)
{
    if (!name_) return false;
    if (wrap == TextureWrap::Repeat && !(isPowerOfTwo(width_) && isPowerOfTwo(height_))) return false;
    GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    return true;
}

}  // namespace engine
