#include "tests/support/FuzzRegressions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

std::string fuzzRegression(const std::string& program, const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(DUNEDIG_SOURCE_DIR) / "fuzz/regressions" / program / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "missing regression input " << path;
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
