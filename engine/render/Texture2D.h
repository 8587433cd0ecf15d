#pragma once
// A GL texture holding premultiplied RGBA8 pixels.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

enum class TextureFilter : uint8_t { Nearest, Linear };
enum class TextureWrap : uint8_t { Clamp, Repeat };

/// Owns one GL texture name, deleted with the object: release the last reference
/// while the GL context that made it is still current.
class Texture2D : public Ref {
public:
    /// Uploads `image`, premultiplying a copy first unless it already is.
    /// Autoreleased; null for an empty image or when GL refuses the texture.
    static Texture2D* createWithImage(const Image& image, TextureFilter filter = TextureFilter::Linear);
    /// An uninitialised width x height texture (the colour buffer of a render target).
    static Texture2D* createEmpty(int width, int height, TextureFilter filter = TextureFilter::Linear);

    bool init(const Image& image, TextureFilter filter);
    bool initEmpty(int width, int height, TextureFilter filter);

    /// Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    Size2 size() const { return {float(width_), float(height_)}; }

    void setFilter(TextureFilter filter);
    TextureFilter filter() const { return filter_; }
    /// Repeat needs power-of-two sides on GLES2 and WebGL; other sizes keep clamping and return false.
    bool setWrap(TextureWrap wrap);

    /// The GL name, for the backend and for custom draw commands; 0 before init.
    unsigned glName() const { return name_; }
    /// Every texture of the engine holds premultiplied colour.
    static constexpr bool hasPremultipliedAlpha() { return true; }

    Texture2D() = default;

protected:
    ~Texture2D() override;

private:
    bool create(int width, int height, const void* pixels, TextureFilter filter);

    unsigned name_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
};

}  // namespace engine
