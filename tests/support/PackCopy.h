#pragma once
// The asset pack as links in a temporary folder, so a test can damage some of its files
// (a truncated font, a junk language file) without touching the real pack.

#include <filesystem>
#include <string>

#include "tests/support/TestPaths.h"

namespace testsupport {

class PackCopy {
public:
    /// Links every file of the pack at DUNEDIG_ASSETS_DIR, keeping its folders.
    PackCopy();

    /// Replaces the file at `relativePath` in the copy (e.g. "fonts/Trebuchet MS.ttf") by
    /// `bytes`; the real pack keeps its own.
    void put(const std::string& relativePath, const std::string& bytes) const;
    /// Takes the file at `relativePath` out of the copy.
    void remove(const std::string& relativePath) const;
    /// The first `bytes` bytes of the pack's own file at `relativePath`.
    static std::string headOf(const std::string& relativePath, std::size_t bytes);

    const std::filesystem::path& root() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace testsupport
