#pragma once
// Pictures read and decoded away from the GL thread, for the texture cache's asynchronous
// loads. Each path is decoded once, by whichever comes first: a worker thread, or the caller
// of take(), which decodes a picture no worker has started rather than wait for one.
//
// Where the platform has no threads (the browser build), there are no workers: poll() then
// decodes one picture on the caller's thread, so a frame pays for one picture at most.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class ImageDecodeQueue {
public:
    /// Bytes of the file at a path, empty when it cannot be read; called on a worker thread.
    using FileLoader = std::function<std::vector<uint8_t>(const std::string& path)>;

    /// How many worker threads this machine gets: one core is left to the game and the GL
    /// driver, and no more than three, which keep up with any page of the game; 0 without threads.
    static int defaultWorkerCount();

    /// Starts no thread until the first push.
    explicit ImageDecodeQueue(int workers = defaultWorkerCount());
    /// Stops the workers; decodes not taken are dropped.
    ~ImageDecodeQueue();
    ImageDecodeQueue(const ImageDecodeQueue&) = delete;
    ImageDecodeQueue& operator=(const ImageDecodeQueue&) = delete;

    /// Queues `path` (a path already queued is left as it is).
    void push(const std::string& path, FileLoader loader);
    bool contains(const std::string& path) const;
    /// True when the decode of `path` is finished and waiting to be taken.
    bool isDone(const std::string& path) const;
    /// Removes `path` and hands its picture over (premultiplied; empty when the file could
    /// not be read or decoded): waits for a worker already at it, decodes it on this thread
    /// when none has started. Empty for a path not queued.
    Image take(const std::string& path);
    /// Without workers, decodes the oldest picture not yet decoded; does nothing otherwise.
    void poll();
    /// Paths queued and not taken.
    size_t size() const;

    /// Reads and decodes one picture as the queue does: decoded, premultiplied, its coverage found.
    static Image decode(const FileLoader& loader, const std::string& path);

private:
    enum class State { Queued, Decoding, Done };
    struct Job {
        FileLoader loader;
        State state = State::Queued;
        Image image;
    };

    void startWorkers();
    void workerLoop();
    /// The oldest queued job (marked as being decoded), or null; the lock is held.
    std::unordered_map<std::string, Job>::iterator claimNext();
    void runClaimed(std::unique_lock<std::mutex>& lock, const std::string& path, FileLoader loader);

    const int workerCount_;
    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::unordered_map<std::string, Job> jobs_;
    std::deque<std::string> order_;
    bool stopping_ = false;
};

}  // namespace engine
