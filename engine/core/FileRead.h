#pragma once
// The one way the engine reads a file whole, and the checks around it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Whole contents of the file at `path`; nullopt when it is missing, not a regular file
/// (a folder, a FIFO or a device, which are never opened in a way that could block), or
/// cannot be read. Safe on any thread.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

/// True for an existing regular file (links followed).
bool isRegularFile(const std::string& path);
/// True for an existing folder (links followed).
bool isDirectory(const std::string& path);

}  // namespace engine
