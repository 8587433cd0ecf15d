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
// And no save ever leaves fewer finds than a file that parses holds: only the
// parents' reset, which deletes the file, starts the expedition again.

#include <string>
#include <string_view>
#include <vector>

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

/// One "obj" of the file: its "id", and whether its "found" is "1".
struct ProgressEntry {
    int key = 0;
    bool found = false;
    bool operator==(const ProgressEntry&) const = default;
};

/// What reading the file found.
struct ProgressRead {
    enum class State {
        Missing,       ///< nothing at the file's path
        Inaccessible,  ///< something there that cannot be read as a file (a folder, a file without permission)
        Damaged,       ///< read, but not a progress file (empty, truncated, garbage, another root)
        Parsed,
    };
    State state = State::Missing;
    /// Parsed only: every entry, in file order.
    std::vector<ProgressEntry> entries;
};

class ProgressFile {
public:
    static constexpr std::string_view kFileName = "found_file.xml";
    /// Appended to the file's name for the copies kept when the map rebuilds it: the first
    /// is "found_file.xml.bad", later ones "found_file.xml.bad.1" and so on.
    static constexpr std::string_view kSetAsideSuffix = ".bad";
    /// Set-aside copies kept at most; later damaged files are not kept (the first are the
    /// ones most likely to hold finds the rebuilt file lacks).
    static constexpr int kSetAsideCopies = 8;

    /// Full path of the file in FileUtils' writable directory.
    static std::string path();
    /// True when the file exists as a regular file.
    static bool exists();

    /// Writes one entry per site, in list order, every one not found.
    static bool create(const SiteList& sites);
    /// Writes one entry per site, in list order, with each site's found flag, then
    /// `otherEntries` whose keys name no site of the list (kept, not judged). False when
    /// the save failed or would have left fewer finds than the file holds.
    static bool write(const SiteList& sites, const std::vector<ProgressEntry>& otherEntries = {});

    /// The file's state and entries. Never changes anything.
    static ProgressRead read();
    /// What the bytes of such a file hold: Parsed with its entries, or Damaged.
    static ProgressRead parse(std::string_view bytes);

    /// Sets the found flag of every site that has an entry (found when any of its entries
    /// says so). True when every site has exactly one entry; entries whose key names no
    /// site are ignored.
    static bool applyEntries(SiteList& sites, const std::vector<ProgressEntry>& entries);
    /// applyEntries with the file's entries; false as well when the file does not parse.
    static bool load(SiteList& sites);

    /// Keeps a copy of the current bytes beside the file, never over an older copy: a
    /// copy with the same bytes is kept once, others take the next numbered name.
    /// True when there was nothing to keep or a copy holds the bytes.
    static bool setAside();

    /// Appends a not-found entry for every site of `sites` that has none,
    /// leaving existing entries untouched; saves only when something was appended.
    static MigrationResult migrate(const SiteList& sites);

    /// True when the entry for `key` has "found" 1; false when absent or unreadable.
    static bool isFound(int key);
    /// Sets "found" of the entry for `key` and saves. False when nothing was saved, which
    /// is always so for taking a completed find back (the store never loses finds).
    static bool setFound(int key, bool found);
    /// Marks the find of `key` completed unless it already is.
    static FindRecord recordFind(int key);

    /// Deletes the file; false when there was none or it could not be removed.
    static bool remove();
};

}  // namespace dunedig
