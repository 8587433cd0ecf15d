#pragma once
// Where files come from and where they go.
//
// Assets are read-only and found by name: a bare name is tried in the asset
// root, then in the pack's fixed subfolders, then in extra search paths, so
// data files can name pictures and sounds without knowing the pack's layout.
// Everything the game writes lives in one writable directory and is replaced
// whole through AtomicFile.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    /// Subfolders of the asset root tried for a name, in this order, after the root itself.
    static constexpr const char* kAssetSubfolders[] = {"images", "sheets", "logo", "sounds", "fonts", "data", "lang"};

    /// The process-wide instance, created on first use and never destroyed.
    /// All members may be called from any thread.
    static FileUtils& getInstance();

    FileUtils();

    /// Points asset lookup at `dir` (from --assets) and forgets cached lookups.
    void setAssetRoot(const std::string& dir);
    /// The asset root without a trailing '/'. Defaults to "assets" beside the
    /// executable when that folder exists, else the source tree's assets.
    std::string getAssetRoot() const;
    /// Adds a folder searched after the root and its subfolders; forgets cached lookups.
    void addSearchPath(const std::string& dir);
    /// Removes every extra search path; forgets cached lookups.
    void clearSearchPaths();

    /// The absolute path of an existing asset, or "" when there is none.
    /// Names with ".." segments are refused, as are absolute paths outside the
    /// asset root and the extra search paths.
    std::string fullPathForFilename(std::string_view name) const;

    /// Whole contents of a file; nullopt when it cannot be read (missing, not a
    /// regular file, unreadable). An absolute path is read as is; any other
    /// name is looked up as an asset.
    std::optional<std::vector<uint8_t>> getDataFromFile(std::string_view path) const;
    /// As getDataFromFile, as text; "" when it cannot be read.
    std::string getStringFromFile(std::string_view path) const;
    /// True for an existing regular file: absolute paths as is, other names as assets.
    bool isFileExist(std::string_view path) const;

    /// Points the writable directory at `dir` (from --data). Nothing is touched
    /// on disk until the directory is first used.
    void setWritablePath(const std::string& dir);
    /// The writable directory, always ending in '/'. Defaults to
    /// $XDG_DATA_HOME/dunedig/ or ~/.local/share/dunedig/. The first call after
    /// it is set creates the folder and removes temporaries left by crashed writers.
    std::string getWritablePath();

    // Writing. A relative path is taken inside the writable directory (never the
    // asset root nor the current folder) and refused when it has ".." segments.

    /// Replaces the file with `text` atomically; false on failure, the old file then intact.
    bool writeStringToFile(std::string_view path, std::string_view text);
    /// Deletes a file; false when it did not exist or could not be removed.
    bool removeFile(std::string_view path);
    /// Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(std::string_view path);

    /// True when `name` has a ".." segment (such names never leave the asset roots).
    static bool hasParentSegment(std::string_view name);

private:
    std::string findAsset(std::string_view name) const;
    std::optional<std::string> writeTarget(std::string_view path);

    mutable std::mutex mutex_;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, std::string> lookupCache_;
    std::string writablePath_;
    bool writablePrepared_ = false;
};

}  // namespace engine
