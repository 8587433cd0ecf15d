#include "engine/core/FileUtils.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DataChangeHook.h"
#include "engine/core/FileRead.h"
#include "engine/core/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Absolute and lexically clean, without a trailing '/' (except for "/" itself),
// so prefix tests against it are exact.
std::string normalizedFolder(const std::string& dir)
{
    std::error_code ignored;
    fs::path absolute = fs::absolute(fs::path(dir), ignored);
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool isInside(const std::string& path, const std::string& folder)
{
    if (folder == "/") return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

std::string executableFolder()
{
    std::string buffer(4096, '\0');
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return {};
    buffer.resize(static_cast<size_t>(length));
    auto slash = buffer.find_last_of('/');
    return slash == std::string::npos ? std::string() : buffer.substr(0, slash);
}

// Without an installed pack beside the program (a build tree), the pack of the
// source tree the program was built from is the one that matches the code. The build
// names it: __FILE__ may be relative (compiler caches rewrite it), and so useless from
// another working folder.
std::string sourceTreeAssets() { return DUNEDIG_SOURCE_ASSETS; }

std::string defaultAssetRoot()
{
    std::string beside = executableFolder();
    if (!beside.empty() && isDirectory(beside + "/assets")) return normalizedFolder(beside + "/assets");
    return normalizedFolder(sourceTreeAssets());
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::string buffer(16384, '\0');
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

std::string defaultWritablePath()
{
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return normalizedFolder(std::string(xdg) + "/dunedig") + "/";
    std::string home = homeFolder();
    if (!home.empty()) return normalizedFolder(home + "/.local/share/dunedig") + "/";
    return normalizedFolder((fs::temp_directory_path() / ("dunedig-" + std::to_string(::getuid()))).string()) + "/";
}

}  // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils* instance = new FileUtils();
    return *instance;
}

FileUtils::FileUtils() : assetRoot_(defaultAssetRoot()), writablePath_(defaultWritablePath()) {}

bool FileUtils::hasParentSegment(std::string_view name)
{
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

void FileUtils::setAssetRoot(const std::string& dir)
{
    std::lock_guard lock(mutex_);
    assetRoot_ = dir.empty() ? defaultAssetRoot() : normalizedFolder(dir);
    lookupCache_.clear();
}

std::string FileUtils::getAssetRoot() const
{
    std::lock_guard lock(mutex_);
    return assetRoot_;
}

void FileUtils::addSearchPath(const std::string& dir)
{
    if (dir.empty()) return;
    std::lock_guard lock(mutex_);
    searchPaths_.push_back(normalizedFolder(dir));
    lookupCache_.clear();
}

void FileUtils::clearSearchPaths()
{
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    lookupCache_.clear();
}

std::string FileUtils::fullPathForFilename(std::string_view name) const
{
    if (name.empty() || hasParentSegment(name) || name.find('\0') != std::string_view::npos) return {};
    std::lock_guard lock(mutex_);
    std::string key(name);
    // Only hits are cached: a miss costs a few stats, and a file created later must still be found.
    if (auto cached = lookupCache_.find(key); cached != lookupCache_.end()) return cached->second;
    std::string found = findAsset(name);
    if (!found.empty()) lookupCache_.emplace(std::move(key), found);
    return found;
}

std::string FileUtils::findAsset(std::string_view name) const
{
    if (name.front() == '/') {
        std::string path = fs::path(name).lexically_normal().string();
        bool allowed = isInside(path, assetRoot_);
        for (const auto& extra : searchPaths_) allowed = allowed || isInside(path, extra);
        return allowed && isRegularFile(path) ? path : std::string();
    }
    std::string relative(name);
    auto tryIn = [&](const std::string& folder) {
        std::string candidate = joinPath(folder, relative);
        return isRegularFile(candidate) ? fs::path(candidate).lexically_normal().string() : std::string();
    };
    if (auto hit = tryIn(assetRoot_); !hit.empty()) return hit;
    for (const char* sub : kAssetSubfolders) {
        if (auto hit = tryIn(joinPath(assetRoot_, sub)); !hit.empty()) return hit;
    }
    for (const auto& extra : searchPaths_) {
        if (auto hit = tryIn(extra); !hit.empty()) return hit;
    }
    return {};
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(std::string_view path) const
{
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string full = path.front() == '/' ? std::string(path) : fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    return readWholeFile(full);
}

std::string FileUtils::getStringFromFile(std::string_view path) const
{
    auto bytes = getDataFromFile(path);
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->end());
}

bool FileUtils::isFileExist(std::string_view path) const
{
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/') return isRegularFile(std::string(path));
    return !fullPathForFilename(path).empty();
}

void FileUtils::setWritablePath(const std::string& dir)
{
    std::lock_guard lock(mutex_);
    if (dir.empty()) {
        writablePath_ = defaultWritablePath();
    } else {
        std::string folder = normalizedFolder(dir);
        writablePath_ = folder == "/" ? folder : folder + "/";
    }
    writablePrepared_ = false;
}

std::string FileUtils::getWritablePath()
{
    std::lock_guard lock(mutex_);
    if (!writablePrepared_) {
        std::error_code failed;
        fs::create_directories(writablePath_, failed);
        if (isDirectory(writablePath_)) {
            removeStaleTemporaries(writablePath_);
            writablePrepared_ = true;
        }
    }
    return writablePath_;
}

std::optional<std::string> FileUtils::writeTarget(std::string_view path)
{
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    if (path.front() == '/') return std::string(path);
    if (hasParentSegment(path)) return std::nullopt;
    return getWritablePath() + std::string(path);
}

bool FileUtils::writeStringToFile(std::string_view path, std::string_view text)
{
    auto target = writeTarget(path);
    return target && writeFileAtomically(*target, text);
}

bool FileUtils::removeFile(std::string_view path)
{
    auto target = writeTarget(path);
    if (!target || ::unlink(target->c_str()) != 0) return false;
    notifyDataChanged();
    return true;
}

bool FileUtils::createDirectory(std::string_view path)
{
    auto target = writeTarget(path);
    if (!target) return false;
    std::error_code failed;
    fs::create_directories(*target, failed);
    return isDirectory(*target);
}

}  // namespace engine
