#include "engine/core/Paths.h"

namespace engine {

std::string joinPath(std::string_view folder, std::string_view name)
{
    if (folder.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
    std::string joined(folder);
    if (joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

std::string withTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string folderOf(std::string_view path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

}  // namespace engine
