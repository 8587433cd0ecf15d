#pragma once
// A writable directory for fuzz programs whose readers live in files: in memory where the
// machine has /dev/shm (every save syncs, and a disk would make that the whole cost).

#include <string>

namespace fuzzsupport {

class ScratchFolder {
public:
    /// A fresh folder, made FileUtils' writable directory; removed with the object.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// Ends with '/'.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace fuzzsupport
