#pragma once
// Runs the built program as a child process, for end-to-end tests of the command line.

#include <string>
#include <vector>

namespace testsupport {

struct ProgramResult {
    int exitStatus = -1;  // -1 when it did not exit normally
    std::string stderrText;
    std::string stdoutText;
};

/// How long a program test that plays whole pages waits for the program. Such a run takes
/// one to two minutes on a quiet machine; a machine busy with parallel tests and sanitizers
/// can make it four times slower, and a hang is still caught well inside ctest's limit.
inline constexpr int kLongProgramRunSeconds = 540;

/// Runs DUNEDIG_PROGRAM with `args`, waits for it (at most `timeoutSeconds`) and
/// collects its standard error and output.
ProgramResult runProgram(const std::vector<std::string>& args, int timeoutSeconds = 120);

}  // namespace testsupport
