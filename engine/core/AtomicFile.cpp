#include "engine/core/AtomicFile.h"
#include "engine/core/DataChangeHook.h"
#include "engine/core/Paths.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::atomic<unsigned> gTemporaryCounter{0};

bool writeAll(int fd, std::string_view bytes)
{
    const char* cursor = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, cursor, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;  // no progress: treat as a full disk rather than spin
        cursor += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool syncDescriptor(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// After the rename the new name is only durable once the folder entry is.
// File systems that cannot sync a folder (EINVAL) give us nothing better to do.
bool syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = syncDescriptor(fd) || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return ok;
}

bool parseUnsigned(std::string_view text, unsigned long& out)
{
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The pid embedded in a temporary name, or 0 when the name is not ours.
pid_t writerOf(std::string_view fileName)
{
    auto marker = fileName.rfind(kAtomicTemporaryMarker);
    if (marker == std::string_view::npos || marker == 0) return 0;
    std::string_view tail = fileName.substr(marker + kAtomicTemporaryMarker.size());
    auto dash = tail.find('-');
    if (dash == std::string_view::npos) return 0;
    unsigned long pid = 0, serial = 0;
    if (!parseUnsigned(tail.substr(0, dash), pid) || !parseUnsigned(tail.substr(dash + 1), serial)) return 0;
    if (pid == 0 || pid > 0x7fffffffUL) return 0;
    return static_cast<pid_t>(pid);
}

bool processIsRunning(pid_t pid)
{
    if (pid == ::getpid()) return true;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

bool isAtomicTemporaryName(std::string_view fileName)
{
    return writerOf(fileName) != 0;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty() || path.back() == '/') return false;

    std::string temporary = path;
    temporary += kAtomicTemporaryMarker;
    temporary += std::to_string(::getpid());
    temporary += '-';
    temporary += std::to_string(gTemporaryCounter.fetch_add(1, std::memory_order_relaxed));

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;

    bool ok = writeAll(fd, bytes) && syncDescriptor(fd);
    // Linux releases the descriptor even when close reports EINTR, and the
    // data is already synced, so only other errors mean the write is suspect.
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new contents are in place from here on; a failed folder sync only
    // means we cannot promise they survive a power cut.
    std::string folder = folderOf(path);
    bool durable = syncFolder(folder.empty() ? "." : folder);
    notifyDataChanged();
    return durable;
}

int removeStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        pid_t writer = writerOf(entry->d_name);
        if (writer == 0 || processIsRunning(writer)) continue;
        std::string full = joinPath(folder, entry->d_name);
        struct stat info {};
        if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace engine
