#pragma once
// Crash-safe replacement of a whole file.
//
// Every file the game writes goes through here, so that a power cut or a kill
// at any moment leaves either the old contents or the new ones on disk, never
// a mix. The new bytes go to a temporary file beside the target (same folder,
// so the final rename stays within one file system) and replace the target by
// rename only once they are durable.

#include <string>
#include <string_view>

namespace engine {

/// Marks the temporary files this module makes: "<target name>.tmp-<pid>-<n>".
inline constexpr std::string_view kAtomicTemporaryMarker = ".tmp-";

/// Replaces the file at `path` with `bytes`, atomically and durably.
/// Returns false on any failure; the previous file is then left untouched and
/// no temporary file remains. One exception: when only the final sync of the
/// folder fails, the new contents are already in place but false is returned,
/// as they may not survive a power cut. The folder must exist; a new file gets
/// mode 0666 less the umask. Safe to call from any thread; concurrent writers
/// to the same path end with one whole version.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

/// Removes temporaries in `folder` left by writers that died mid-write.
/// Temporaries of a process that is still running are kept, so a second
/// instance sharing the folder is not disturbed. Returns how many were removed.
int removeStaleTemporaries(const std::string& folder);

/// True when `fileName` (no folder) has the shape of one of our temporaries.
bool isAtomicTemporaryName(std::string_view fileName);

}  // namespace engine
