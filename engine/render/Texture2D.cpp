#include "engine/render/Texture2D.h"

#include <atomic>

#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TexelCoverage.h"
#include "engine/render/TextureAlphaMask.h"

namespace engine {

namespace {
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
std::atomic<long> gLiveTextures{0};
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
    bool made = false;
    if (image.isPremultiplied()) {
        made = create(image.width(), image.height(), image.data(), filter);
    } else {
        Image copy = image;
        copy.premultiplyAlpha();
        made = create(copy.width(), copy.height(), copy.data(), filter);
    }
    if (made) coverage_ = image.coverage();
    return made;
}

bool Texture2D::initEmpty(int width, int height, TextureFilter filter)
{
    if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) return false;
    return create(width, height, nullptr, filter);
}

bool Texture2D::initForRows(int width, int height, TextureFilter filter)
{
    if (!initEmpty(width, height, filter)) return false;
    drawnInto_ = false;
    return true;
}

bool Texture2D::uploadRows(int firstRow, int rows, const void* pixels)
{
    RenderBackend* backend = device_.backend();
    if (!handle_ || !backend || !pixels || firstRow < 0 || rows < 1 || rows > height_ - firstRow) return false;
    return backend->uploadTextureRows(handle_, width_, firstRow, rows, pixels);
}

bool Texture2D::create(int width, int height, const void* pixels, TextureFilter filter)
{
    RenderBackend* backend = RenderBackend::current();
    if (handle_ || !backend) return false;
    if (width > backend->maxTextureSize() || height > backend->maxTextureSize()) return false;
    handle_ = backend->createTexture(width, height, pixels, filter);
    if (!handle_) return false;
    device_ = DeviceLink(backend);
    width_ = width;
    height_ = height;
    filter_ = filter;
    drawnInto_ = pixels == nullptr;
    return true;
}

Texture2D::Texture2D() { ++gLiveTextures; }

Texture2D::~Texture2D()
{
    if (RenderBackend* backend = device_.backend(); backend && handle_) backend->deleteTexture(handle_);
    --gLiveTextures;
}

long Texture2D::liveCount() { return gLiveTextures.load(); }

void Texture2D::setFilter(TextureFilter filter)
{
    RenderBackend* backend = device_.backend();
    if (filter == filter_ || !handle_ || !backend) return;
    filter_ = filter;
    backend->setTextureFilter(handle_, filter);
}

bool Texture2D::setWrap(TextureWrap wrap)
{
    RenderBackend* backend = device_.backend();
    if (!handle_ || !backend) return false;
    if (wrap == TextureWrap::Repeat && !(isPowerOfTwo(width_) && isPowerOfTwo(height_))) return false;
    backend->setTextureWrap(handle_, wrap);
    wrap_ = wrap;
    return true;
}

}  // namespace engine
