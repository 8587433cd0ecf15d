#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/FileRead.h"

namespace engine {

namespace {

std::vector<uint8_t> fileBytes(const std::string& path)
{
    auto bytes = readWholeFile(path);
    return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

}  // namespace

TextureCache::TextureCache(int decodeWorkers) : loader_(fileBytes), decodes_(decodeWorkers) {}

// The decode queue goes first (it is declared last), stopping the workers before the loads
// and textures they could still be handing over.
TextureCache::~TextureCache() = default;

void TextureCache::setFileLoader(FileLoader loader)
{
    loader_ = loader ? std::move(loader) : FileLoader(fileBytes);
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
    auto load = std::find_if(loads_.begin(), loads_.end(), [&](const Load& l) { return l.path == path; });
    if (load != loads_.end()) {
        // On its way already: finished here, and its requests answered at the next update.
        if (!load->decoded) {
            load->image = decodes_.take(path);
            load->decoded = true;
        }
        Texture2D* texture = finishLoad(*load);
        loads_.erase(load);
        answered_.emplace_back(path, texture);
        return texture;
    }
    ++synchronousDecodes_;
    Image image = ImageDecodeQueue::decode(loader_, path);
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

std::vector<std::string> TextureCache::keys() const
{
    std::vector<std::string> names;
    for (const auto& [key, texture] : textures_) names.push_back(key);
    return names;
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
        if (it->second->getReferenceCount() == 1 && !pinned_.count(it->first)) {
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
    if (Texture2D* cached = getTextureForKey(path)) {
        // Already here: answered by the next update(), like a finished load.
        answered_.emplace_back(path, cached);
        return;
    }
    loads_.push_back({path, updates_, false, {}, nullptr, 0});
    decodes_.push(path, loader_);
}

void TextureCache::takeDecodes(bool everything)
{
    for (Load& load : loads_) {
        if (load.decoded) continue;
        if (!everything && frameLocked_) {
            // Requests are in order, so none after this one is due either.
            if (updates_ < load.requestedAt + kFrameLockedLatency) break;
        } else if (!everything && !decodes_.isDone(load.path)) {
            continue;
        }
        load.image = decodes_.take(load.path);
        load.decoded = true;
    }
}

bool TextureCache::uploadStrips(Load& load, size_t bytes)
{
    Image& image = load.image;
    if (!load.strips) {
        // In place: the load owns its picture, and sparing a copy is what strips are for.
        image.premultiplyAlpha();
        load.strips = new Texture2D();
        load.strips->release();  // the load's reference is the only one
        if (!load.strips->initForRows(image.width(), image.height(), TextureFilter::Linear)) {
            load.strips = nullptr;
            image = Image();
            return true;
        }
        load.strips->setCoverage(image.coverage());
    }
    const int rowsLeft = image.height() - load.rowsUp;
    if (rowsLeft == 0) return true;
    const size_t rowBytes = size_t(image.width()) * 4;
    const int rows = int(std::clamp<size_t>(bytes / rowBytes, 1, size_t(rowsLeft)));
    if (!load.strips->uploadRows(load.rowsUp, rows, image.data() + rowBytes * size_t(load.rowsUp))) {
        load.strips = nullptr;
        image = Image();
        return true;
    }
    load.rowsUp += rows;
    return load.rowsUp == image.height();
}

Texture2D* TextureCache::finishLoad(Load& load)
{
    if (Texture2D* cached = getTextureForKey(load.path)) return cached;
    // Part way up and wanted now: the rest goes up at once.
    if (load.strips) uploadStrips(load, SIZE_MAX);
    if (!load.strips) return load.image.empty() ? nullptr : insert(load.path, load.image);
    textures_[load.path] = load.strips;
    return load.strips.get();
}

void TextureCache::uploadDecoded(size_t budget)
{
    size_t uploaded = 0;
    while (!loads_.empty() && loads_.front().decoded) {
        Load& load = loads_.front();
        const size_t bytes = load.image.byteSize();
        if (getTextureForKey(load.path)) {
            // Cached meanwhile: nothing to upload.
        } else if (budget > 0 && (load.strips || bytes > budget)) {
            // Larger than any frame's budget: its rows fill what this frame has left (at
            // least one row a frame, however wide).
            const size_t rowBytes = size_t(load.image.width()) * 4;
            if (uploaded > 0 && budget - uploaded < rowBytes) break;
            const int before = load.rowsUp;
            const bool allUp = uploadStrips(load, budget - uploaded);
            uploaded += size_t(load.rowsUp - before) * rowBytes;
            if (!allUp) break;
        } else if (budget > 0 && uploaded + bytes > budget) {
            break;
        } else {
            uploaded += bytes;
        }
        Load finished = std::move(load);
        loads_.pop_front();
        answer(finished.path, finishLoad(finished));
        if (budget > 0 && uploaded >= budget) break;
    }
}

void TextureCache::answer(const std::string& path, Texture2D* texture)
{
    auto waiting = waiting_.find(path);
    if (waiting == waiting_.end()) return;
    std::vector<LoadedCallback> callbacks = std::move(waiting->second);
    waiting_.erase(waiting);
    // Held across the callbacks, one of which may remove it from the cache.
    RefPtr<Texture2D> keep = texture;
    for (LoadedCallback& callback : callbacks) {
        if (callback) callback(texture);
    }
}

void TextureCache::answerCachedRequests()
{
    std::vector<std::pair<std::string, RefPtr<Texture2D>>> answered;
    answered.swap(answered_);
    for (auto& [path, held] : answered) {
        Texture2D* texture = getTextureForKey(path);
        if (!texture && held) {
            // Dropped from the cache since the request: it goes back, as a fresh load would.
            textures_[path] = held;
            texture = held.get();
        }
        answer(path, texture);
    }
}

void TextureCache::update()
{
    ++updates_;
    answerCachedRequests();
    decodes_.poll();
    takeDecodes(false);
    uploadDecoded(uploadBudget_);
}

void TextureCache::finishLoads()
{
    // Callbacks may ask for more; those are finished too.
    while (!loads_.empty() || !answered_.empty()) {
        answerCachedRequests();
        takeDecodes(true);
        uploadDecoded(0);
    }
}

}  // namespace engine
