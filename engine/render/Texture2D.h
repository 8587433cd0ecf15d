#pragma once
// A texture of the current render backend holding premultiplied RGBA8 pixels.

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/DeviceLink.h"
#include "engine/render/TextureOptions.h"

namespace engine {

class Image;
class TexelCoverage;
class TextureAlphaMask;

/// Owns one device texture, deleted with the object (on GL: release the last reference
/// while the context that made it is still current). One that outlives its backend only
/// forgets its name.
class Texture2D : public Ref {
public:
    /// Uploads `image`, premultiplying a copy first unless it already is.
    /// Autoreleased; null for an empty image, without a current backend, or when the device
    /// refuses the texture.
    static Texture2D* createWithImage(const Image& image, TextureFilter filter = TextureFilter::Linear);
    /// An uninitialised width x height texture (the colour buffer of a render target).
    static Texture2D* createEmpty(int width, int height, TextureFilter filter = TextureFilter::Linear);

    bool init(const Image& image, TextureFilter filter);
    bool initEmpty(int width, int height, TextureFilter filter);
    /// A width x height texture for a picture that goes up a strip of rows at a time by
    /// uploadRows (one too large for a frame's upload); unlike initEmpty, not drawn into.
    bool initForRows(int width, int height, TextureFilter filter);
    /// Replaces `rows` rows from `firstRow` down with `pixels` (premultiplied RGBA8, as wide as
    /// the texture); false outside the texture or when the device refuses.
    bool uploadRows(int firstRow, int rows, const void* pixels);

    /// Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    Size2 size() const { return {float(width_), float(height_)}; }

    void setFilter(TextureFilter filter);
    TextureFilter filter() const { return filter_; }
    /// Repeat needs power-of-two sides on GLES2 and WebGL; other sizes keep clamping and return false.
    bool setWrap(TextureWrap wrap);
    TextureWrap wrap() const { return wrap_; }

    /// True for the colour buffer of a render target (made empty, then drawn into): its
    /// pixels change after it is made.
    bool isDrawnInto() const { return drawnInto_; }
    /// Which texels draw nothing, once TextureAlphaMask::of has read them; null before.
    const TextureAlphaMask* alphaMask() const { return alphaMask_.get(); }
    void setAlphaMask(std::shared_ptr<const TextureAlphaMask> mask) { alphaMask_ = std::move(mask); }

    /// Where the picture draws and is opaque, as the image it was made of told; null when
    /// it did not (then every texel may show, and none hides anything).
    const TexelCoverage* coverage() const { return coverage_.get(); }
    /// For a texture filled by uploadRows: what the decode found in the rows it is given.
    void setCoverage(std::shared_ptr<const TexelCoverage> coverage) { coverage_ = std::move(coverage); }

    /// The backend's name of the texture, for the backend; 0 before init.
    DeviceHandle handle() const { return handle_; }
    /// Every texture of the engine holds premultiplied colour.
    static constexpr bool hasPremultipliedAlpha() { return true; }

    /// Textures alive in the process (cached or not), for checks that nothing is left behind.
    static long liveCount();

    Texture2D();

protected:
    ~Texture2D() override;

private:
    bool create(int width, int height, const void* pixels, TextureFilter filter);

    DeviceLink device_;
    DeviceHandle handle_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    bool drawnInto_ = false;
    std::shared_ptr<const TextureAlphaMask> alphaMask_;
    std::shared_ptr<const TexelCoverage> coverage_;
};

}  // namespace engine
