#pragma once
// The inputs a fuzz program once failed on, kept in fuzz/regressions/<program>/, so a
// regular test can replay each one through the reader it broke.

#include <string>

namespace testsupport {

/// The bytes of fuzz/regressions/<program>/<name>; fails the test and returns "" when the file is missing.
std::string fuzzRegression(const std::string& program, const std::string& name);

}  // namespace testsupport
