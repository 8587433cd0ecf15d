#include "tests/support/PackCopy.h"

#include <fstream>
#include <iterator>

namespace testsupport {

namespace fs = std::filesystem;

PackCopy::PackCopy()
{
    const fs::path pack = fs::canonical(DUNEDIG_ASSETS_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        const fs::path target = dir_.path() / fs::relative(entry.path(), pack);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
}

void PackCopy::put(const std::string& relativePath, const std::string& bytes) const
{
    const fs::path target = dir_.path() / relativePath;
    fs::remove(target);
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
}

void PackCopy::remove(const std::string& relativePath) const { fs::remove(dir_.path() / relativePath); }

std::string PackCopy::headOf(const std::string& relativePath, std::size_t bytes)
{
    std::ifstream in(fs::path(DUNEDIG_ASSETS_DIR) / relativePath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.substr(0, bytes);
}

}  // namespace testsupport
