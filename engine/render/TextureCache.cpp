#include "engine/render/TextureCache.h"

#include "engine/core/FileRead.h"

namespace engine {

namespace {

std::vector<uint8_t> fileBytes(const std::string& path)
{
    auto bytes = readWholeFile(path);
    return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

}  // namespace

TextureCache::TextureCache() : loader_(fileBytes) {}

TextureCache::~TextureCache()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void TextureCache::setFileLoader(FileLoader loader)
{
    loader_ = loader ? std::move(loader) : FileLoader(fileBytes);
}

Image TextureCache::decode(const FileLoader& loader, const std::string& path)
{
    Image image;
    if (image.initWithBytes(loader(path))) image.premultiplyAlpha();
    return image;
}

Texture2D* TextureCache::insert(const std::string& key, const Image& image)
{
    Texture2D* texture = new Texture2D();
    if (!texture->init(image, TextureFilter::Linear)) {
        texture->release();
        return nullptr;
    }
    // The cache takes over the creation reference instead of going through the pool,
    // so an unused texture shows a count of one at once.
    RefPtr<Texture2D>& slot = textures_[key];
    slot = texture;
    texture->release();
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    Image image = decode(loader_, path);
    return image.empty() ? nullptr : insert(path, image);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key)
{
    if (image.empty()) return nullptr;
    return insert(key, image);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second.get();
}

bool TextureCache::removeTextureForKey(const std::string& key)
{
    return textures_.erase(key) > 0;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

size_t TextureCache::removeUnusedTextures()
{
    size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

void TextureCache::addImageAsync(const std::string& path, LoadedCallback done)
{
    auto waiting = waiting_.find(path);
    if (waiting != waiting_.end()) {
        waiting->second.push_back(std::move(done));
        return;
    }
    waiting_[path].push_back(std::move(done));
    std::lock_guard<std::mutex> lock(mutex_);
    if (getTextureForKey(path)) {
        // Already here: answered by the next update(), like a finished decode.
        results_.push_back({path, Image(), RefPtr<Texture2D>(getTextureForKey(path))});
        return;
    }
    jobs_.push_back({path, loader_});
    if (!worker_.joinable()) startWorker();
    wake_.notify_one();
}

void TextureCache::startWorker()
{
    worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Image image = decode(job.loader, job.path);
        lock.lock();
        results_.push_back({std::move(job.path), std::move(image), nullptr});
    }
}

void TextureCache::update()
{
    std::vector<Result> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(results_);
    }
    for (Result& result : finished) {
        Texture2D* texture = getTextureForKey(result.path);
        if (!texture && result.cached) {
            // Dropped from the cache since the request: it goes back, as a fresh load would.
            textures_[result.path] = result.cached;
            texture = result.cached.get();
        }
        if (!texture && !result.image.empty()) texture = insert(result.path, result.image);
        auto waiting = waiting_.find(result.path);
        if (waiting == waiting_.end()) continue;
        std::vector<LoadedCallback> callbacks = std::move(waiting->second);
        waiting_.erase(waiting);
        // Held across the callbacks, one of which may remove it from the cache.
        RefPtr<Texture2D> keep = texture;
        for (LoadedCallback& callback : callbacks) {
            if (callback) callback(texture);
        }
    }
}

}  // namespace engine
