#pragma once
// Joining and splitting file paths ('/' separated), as plain text: nothing is looked up.

#include <string>
#include <string_view>

namespace engine {

/// `name` inside `folder`: one '/' between them; `name` alone when the folder is empty or
/// the name is absolute.
std::string joinPath(std::string_view folder, std::string_view name);

/// `folder` ending in '/' (an empty folder stays empty).
std::string withTrailingSlash(std::string folder);

/// The folder part of `path` without its trailing '/': "" for a bare name, "/" for a file
/// at the root.
std::string folderOf(std::string_view path);

}  // namespace engine
