#pragma once
// The progress file "found_file.xml" in the writable directory: which finds
// have been completed, one <obj id=".." found="0|1"/> per site under <oggetti>.
//
// Every operation loads, changes and saves the whole file on the calling
// thread (the main thread). Saves replace the file atomically, so a crash
// leaves the old contents or the new ones, and each successful save is noted
// in the run's trace as {"type":"progress","file":"found_file.xml"}.
//
// A file that does not parse is never saved back in part: changes to it are
// refused, so the map's repair can still rebuild it from the pawn position.

#include <string>
#include <string_view>

#include "game/SiteList.h"

namespace dunedig {

enum class MigrationResult {
    NoFile,       ///< nothing to migrate; nothing created
    Unreadable,   ///< left as it is for the map's repair
    UpToDate,     ///< every site already has an entry; not rewritten
    Extended,     ///< entries appended and saved
    WriteFailed,  ///< entries were missing but the save failed; the old file is intact
};

enum class FindRecord {
    Recorded,         ///< "found" became "1" and the file was saved
    AlreadyRecorded,  ///< "found" was "1" already; nothing written
    NoEntry,          ///< the file has no entry for the key; nothing written
    Unreadable,       ///< the file is missing or does not parse; nothing written
    WriteFailed,      ///< the save failed; the old file is intact
};

class ProgressFile {
public:
    static constexpr std::string_view kFileName = "found_file.xml";
    /// Appended to the file's name for the copy kept when the map rebuilds it.
    static constexpr std::string_view kSetAsideSuffix = ".bad";

    /// Full path of the file in FileUtils' writable directory.
    static std::string path();
    /// True when the file exists as a regular file.
    static bool exists();

    /// Writes one entry per site, in list order, every one not found.
    static bool create(const SiteList& sites);
    /// Writes one entry per site, in list order, with each site's found flag.
    static bool write(const SiteList& sites);

    /// Sets the found flag of the first site of each entry's key. False when
    /// the file cannot be read or parsed, or its entry count differs from the
    /// number of sites (the flags read are applied either way).
    static bool load(SiteList& sites);

    /// Keeps a copy of the current bytes beside the file (kSetAsideSuffix),
    /// replacing an older copy. True when there was nothing to keep or the copy was made.
    static bool setAside();

    /// Appends a not-found entry for every site of `sites` that has none,
    /// leaving existing entries untouched; saves only when something was appended.
    static MigrationResult migrate(const SiteList& sites);

    /// True when the entry for `key` has "found" 1; false when absent or unreadable.
    static bool isFound(int key);
    /// Sets "found" of the entry for `key` and saves. False when nothing was saved.
    static bool setFound(int key, bool found);
    /// Marks the find of `key` completed unless it already is.
    static FindRecord recordFind(int key);

    /// Deletes the file; false when there was none or it could not be removed.
    static bool remove();
};

}  // namespace dunedig
