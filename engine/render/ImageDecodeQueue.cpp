#include "engine/render/ImageDecodeQueue.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/render/TexelCoverage.h"

namespace engine {

int ImageDecodeQueue::defaultWorkerCount()
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
#endif
}

ImageDecodeQueue::ImageDecodeQueue(int workers) : workerCount_(std::max(0, workers)) {}

ImageDecodeQueue::~ImageDecodeQueue()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

Image ImageDecodeQueue::decode(const FileLoader& loader, const std::string& path)
{
    Image image;
    if (image.initWithBytes(loader(path))) {
        image.premultiplyAlpha();
        // Here, on the worker: a scan of a big picture's texels would cost its upload frame.
        image.setCoverage(TexelCoverage::of(image));
    }
    return image;
}

void ImageDecodeQueue::push(const std::string& path, FileLoader loader)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.count(path)) return;
        jobs_[path].loader = std::move(loader);
        order_.push_back(path);
        if (workers_.empty() && workerCount_ > 0) startWorkers();
    }
    wake_.notify_one();
}

bool ImageDecodeQueue::contains(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.count(path) > 0;
}

bool ImageDecodeQueue::isDone(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = jobs_.find(path);
    return found != jobs_.end() && found->second.state == State::Done;
}

size_t ImageDecodeQueue::size() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

std::unordered_map<std::string, ImageDecodeQueue::Job>::iterator ImageDecodeQueue::claimNext()
{
    while (!order_.empty()) {
        std::string path = std::move(order_.front());
        order_.pop_front();
        auto found = jobs_.find(path);
        if (found != jobs_.end() && found->second.state == State::Queued) {
            found->second.state = State::Decoding;
            return found;
        }
    }
    return jobs_.end();
}

void ImageDecodeQueue::runClaimed(std::unique_lock<std::mutex>& lock, const std::string& path, FileLoader loader)
{
    lock.unlock();
    Image image = decode(loader, path);
    lock.lock();
    auto found = jobs_.find(path);
    if (found != jobs_.end()) {
        found->second.image = std::move(image);
        found->second.state = State::Done;
    }
    finished_.notify_all();
}

Image ImageDecodeQueue::take(const std::string& path)
{
    std::unique_lock<std::mutex> lock(mutex_);
    auto found = jobs_.find(path);
    if (found == jobs_.end()) return {};
    if (found->second.state == State::Queued) {
        // Nobody has started it: quicker to decode it here than to wait for a worker.
        found->second.state = State::Decoding;
        runClaimed(lock, path, found->second.loader);
    }
    finished_.wait(lock, [&] {
        auto job = jobs_.find(path);
        return job == jobs_.end() || job->second.state == State::Done;
    });
    found = jobs_.find(path);
    if (found == jobs_.end()) return {};
    Image image = std::move(found->second.image);
    jobs_.erase(found);
    return image;
}

void ImageDecodeQueue::poll()
{
    if (workerCount_ > 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    auto job = claimNext();
    if (job == jobs_.end()) return;
    const std::string path = job->first;
    runClaimed(lock, path, job->second.loader);
}

void ImageDecodeQueue::startWorkers()
{
    for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { workerLoop(); });
}

void ImageDecodeQueue::workerLoop()
{
#if defined(__linux__)
    // Behind the frame loop and the GL driver's threads: a picture may arrive a little later,
    // a frame must not.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (stopping_) return;
        auto job = claimNext();
        if (job == jobs_.end()) continue;
        const std::string path = job->first;
        runClaimed(lock, path, job->second.loader);
    }
}

}  // namespace engine
