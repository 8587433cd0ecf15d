#include "fuzz/support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/FileUtils.h"

namespace fuzzsupport {

ScratchFolder::ScratchFolder()
{
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "dunedig-fuzz-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data())) path_ = std::string(name.data()) + "/";
    engine::FileUtils::getInstance().setWritablePath(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace fuzzsupport
