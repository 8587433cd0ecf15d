#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testsupport {

ProgramResult runProgram(const std::vector<std::string>& args, int timeoutSeconds)
{
    ProgramResult result;
    int errPipe[2];
    int outPipe[2];
    if (pipe(errPipe) != 0) return result;
    if (pipe(outPipe) != 0) {
        close(errPipe[0]);
        close(errPipe[1]);
        return result;
    }
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        // A test killed by its timeout must not leave the program running on its own.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        dup2(errPipe[1], STDERR_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        close(errPipe[0]);
        close(outPipe[0]);
        std::vector<char*> argv;
        std::string program = DUNEDIG_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(errPipe[1]);
    close(outPipe[1]);
    if (pid < 0) {
        close(errPipe[0]);
        close(outPipe[0]);
        return result;
    }
    fcntl(errPipe[0], F_SETFL, O_NONBLOCK);
    fcntl(outPipe[0], F_SETFL, O_NONBLOCK);
    auto drain = [&] {
        char buffer[4096];
        ssize_t n;
        while ((n = read(errPipe[0], buffer, sizeof buffer)) > 0) result.stderrText.append(buffer, static_cast<size_t>(n));
        while ((n = read(outPipe[0], buffer, sizeof buffer)) > 0) result.stdoutText.append(buffer, static_cast<size_t>(n));
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    bool exited = false;
    for (;;) {
        drain();
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            exited = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    drain();
    close(errPipe[0]);
    close(outPipe[0]);
    if (!exited) return result;
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    return result;
}

}  // namespace testsupport
