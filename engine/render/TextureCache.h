#pragma once
// Textures by path (or any key), loaded once and shared; optionally decoded on a worker thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Every method except the loader runs on the GL thread. The cache holds one reference
/// to each texture; a texture nobody else holds is "unused". Destroy the cache while the
/// GL context is current.
class TextureCache {
public:
    /// Bytes of the file at `path`, empty when it cannot be read. Async loads call it on the
    /// worker thread, so it must be safe to call from there.
    using FileLoader = std::function<std::vector<uint8_t>(const std::string& path)>;
    /// Called on the GL thread from update(); the texture is null when loading failed.
    using LoadedCallback = std::function<void(Texture2D* texture)>;

    TextureCache();
    /// Stops the worker; pending async loads are dropped without their callbacks.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Replaces how paths become bytes (by default the file is read as named).
    /// Loads already queued keep the loader they were queued with.
    void setFileLoader(FileLoader loader);

    /// The texture for `path`, loading and decoding it now if it is not cached.
    /// Null for a missing file or bytes that are not a PNG or JPEG. Not autoreleased:
    /// the cache's reference keeps it alive.
    Texture2D* addImage(const std::string& path);
    /// Uploads `image` under `key`, replacing a texture cached under that key; null on an empty image.
    Texture2D* addImage(const Image& image, const std::string& key);
    /// Null when nothing is cached under `key`.
    Texture2D* getTextureForKey(const std::string& key) const;

    /// Drops the cache's reference; false when nothing was cached under `key`.
    bool removeTextureForKey(const std::string& key);
    /// Drops the cache's reference to `texture` under whatever key it has.
    void removeTexture(Texture2D* texture);
    /// Drops every texture whose only reference is the cache's (autoreleased references count,
    /// so run it after the pool drains). Returns how many went.
    size_t removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    /// Reads and decodes `path` on the worker thread; the next update() after it is done
    /// uploads it and calls `done`. A cached path calls `done` at the next update().
    /// Requests for a path already on its way share the one decode.
    void addImageAsync(const std::string& path, LoadedCallback done);
    /// Uploads finished decodes and runs their callbacks. Call once a frame on the GL thread;
    /// a callback may queue more loads.
    void update();
    /// Async loads not yet handed to their callbacks.
    size_t pendingCount() const { return waiting_.size(); }

private:
    struct Job {
        std::string path;
        FileLoader loader;
    };
    struct Result {
        std::string path;
        Image image;
        /// The texture a request found cached, held for its callback whatever the cache drops meanwhile.
        RefPtr<Texture2D> cached;
    };

    void startWorker();
    void workerLoop();
    static Image decode(const FileLoader& loader, const std::string& path);
    Texture2D* insert(const std::string& key, const Image& image);

    FileLoader loader_;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, std::vector<LoadedCallback>> waiting_;

    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    bool stopping_ = false;
};

}  // namespace engine
