#pragma once
// Textures by path (or any key), loaded once and shared; optionally read and decoded on
// worker threads and uploaded a few at a time, so that loading the next page's pictures
// never stops a frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/ImageDecodeQueue.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Every method except the loader runs on the GL thread. The cache holds one reference
/// to each texture; a texture nobody else holds is "unused". Destroy the cache while the
/// GL context is current.
///
/// An asynchronous load is decoded on a worker, then uploaded by update() within a budget of
/// bytes a frame. A picture larger than the whole budget goes up in strips of rows over as many
/// frames as it takes, and nobody gets its texture before the last strip is up. Locked to
/// frames (as on the virtual clock), a load's decode is taken exactly `kFrameLockedLatency`
/// updates after it was asked for, waiting for the worker if it is late, so what a run loads
/// when never depends on the machine's speed; unlocked, a decode is taken as soon as it is done.
class TextureCache {
public:
    /// Bytes of the file at `path`, empty when it cannot be read. Async loads call it on the
    /// worker thread, so it must be safe to call from there.
    using FileLoader = std::function<std::vector<uint8_t>(const std::string& path)>;
    /// Called on the GL thread from update() (or finishLoads()); the texture is null when
    /// loading failed.
    using LoadedCallback = std::function<void(Texture2D* texture)>;

    /// Updates between the request of a frame-locked load and the taking of its decode:
    /// a third of a second at 60 frames a second, well inside the second that curtains take.
    static constexpr uint64_t kFrameLockedLatency = 20;
    /// Bytes of pixels update() uploads in one frame.
    static constexpr size_t kDefaultUploadBudget = size_t(4) << 20;

    /// `decodeWorkers` threads decode asynchronous loads (0: each update() decodes one).
    explicit TextureCache(int decodeWorkers = ImageDecodeQueue::defaultWorkerCount());
    /// Stops the workers; pending async loads are dropped without their callbacks.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Replaces how paths become bytes (by default the file is read as named).
    /// Loads already queued keep the loader they were queued with.
    void setFileLoader(FileLoader loader);

    /// The texture for `path`, loading and decoding it now if it is not cached; a picture on
    /// its way through an asynchronous load is finished now instead of loaded twice.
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
    /// so run it after the pool drains), except pinned ones. Returns how many went.
    size_t removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }
    /// The keys cached now, in no particular order.
    std::vector<std::string> keys() const;

    /// Keeps the texture of `key` through removeUnusedTextures (for a picture every page
    /// change shows, such as the curtains). removeTextureForKey and removeAllTextures still drop it.
    void pin(const std::string& key) { pinned_.insert(key); }
    bool isPinned(const std::string& key) const { return pinned_.count(key) > 0; }

    /// Reads and decodes `path` on a worker thread; an update() after it is done uploads it
    /// and calls `done`. A cached path calls `done` at the next update(). Requests for a path
    /// already on its way share the one decode.
    void addImageAsync(const std::string& path, LoadedCallback done);
    /// Takes finished decodes, uploads within the budget and runs the callbacks of what went
    /// up. Call once a frame on the GL thread; a callback may queue more loads.
    void update();
    /// Finishes every pending async load now (waiting for the workers, uploading whatever the
    /// budget) and runs their callbacks, including those of loads the callbacks start.
    void finishLoads();
    /// Async loads not yet handed to their callbacks.
    size_t pendingCount() const { return waiting_.size(); }

    /// Whether loads are locked to frames (see the class comment). The director sets it from
    /// its clock each frame; unlocked by default.
    void setFrameLocked(bool locked) { frameLocked_ = locked; }
    bool isFrameLocked() const { return frameLocked_; }
    /// Bytes update() uploads in one frame; 0 uploads everything decoded at once.
    void setUploadBudget(size_t bytes) { uploadBudget_ = bytes; }

    /// Pictures addImage(path) decoded on the calling thread since the cache was made: what
    /// an asynchronous load could have spared a frame.
    uint64_t synchronousDecodes() const { return synchronousDecodes_; }

private:
    struct Load {
        std::string path;
        uint64_t requestedAt = 0;
        bool decoded = false;
        Image image;
        /// A picture going up in strips: its texture, cached only once every row is up.
        RefPtr<Texture2D> strips;
        int rowsUp = 0;
    };

    Texture2D* insert(const std::string& key, const Image& image);
    /// Uploads rows of a decoded load within `bytes` (at least one row); true once every row is up.
    /// A texture the device refuses ends the load with no texture.
    bool uploadStrips(Load& load, size_t bytes);
    /// The texture a decoded load ends with, cached under its path (or what is cached there already).
    Texture2D* finishLoad(Load& load);
    /// Moves decodes that are due (locked) or done (unlocked) into their loads.
    void takeDecodes(bool everything);
    /// Uploads decoded loads in order within `budget` bytes (0: no limit) and answers them.
    void uploadDecoded(size_t budget);
    /// Runs the callbacks of `path` with whatever the cache now holds for it.
    void answer(const std::string& path, Texture2D* texture);
    void answerCachedRequests();

    FileLoader loader_;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_set<std::string> pinned_;
    std::unordered_map<std::string, std::vector<LoadedCallback>> waiting_;
    /// Requests answered from the cache (or finished by addImage), held for the next update.
    std::vector<std::pair<std::string, RefPtr<Texture2D>>> answered_;
    std::deque<Load> loads_;
    ImageDecodeQueue decodes_;
    uint64_t updates_ = 0;
    size_t uploadBudget_ = kDefaultUploadBudget;
    bool frameLocked_ = false;
    uint64_t synchronousDecodes_ = 0;
};

}  // namespace engine
