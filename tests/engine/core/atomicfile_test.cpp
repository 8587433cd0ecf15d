#include "engine/core/AtomicFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::writeFileAtomically;

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

int countTemporaries(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += engine::isAtomicTemporaryName(entry.path().filename().string());
    }
    return count;
}

pid_t pidOfAFinishedProcess()
{
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary)
{
    testsupport::TempDir dir;
    fs::path target = dir.path() / "save.xml";
    std::string big(300000, 'x');  // several write calls' worth
    ASSERT_TRUE(writeFileAtomically(target.string(), "first"));
    ASSERT_TRUE(writeFileAtomically(target.string(), big));
    EXPECT_EQ(slurp(target), big);
    ASSERT_TRUE(writeFileAtomically(target.string(), ""));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(countTemporaries(dir.path()), 0);
}

// Every way the save can fail must report false, keep the old file and clean up.
TEST(AtomicFile, FailureKeepsOldFileAndRemovesTemporary)
{
    struct Case {
        const char* name;
        std::function<std::string(const fs::path& dir)> prepare;  // returns the target path
        bool needsUnprivileged = false;
    };
    const Case cases[] = {
        {"folder missing", [](const fs::path& d) { return (d / "missing" / "save.xml").string(); }},
        {"parent is a file", [](const fs::path& d) { return (d / "save.xml" / "inner.xml").string(); }},
        {"target is a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "folder");
             put(d / "folder" / "keep", "x");
             return (d / "folder").string();
         }},
        {"path names a folder", [](const fs::path& d) { return d.string() + "/"; }},
        {"empty path", [](const fs::path&) { return std::string(); }},
        {"folder not writable",
         [](const fs::path& d) {
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
             return (d / "save.xml").string();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUnprivileged && geteuid() == 0) continue;  // root writes anywhere
        testsupport::TempDir dir;
        put(dir.path() / "save.xml", "old contents");
        std::string target = c.prepare(dir.path());
        EXPECT_FALSE(writeFileAtomically(target, "new contents"));
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(slurp(dir.path() / "save.xml"), "old contents");
        EXPECT_EQ(countTemporaries(dir.path()), 0);
    }
}

// A write cut short (here by the file-size limit, as a full disk would) must not
// replace the file. Done in a child so the limit cannot touch the test's own files.
TEST(AtomicFile, ShortWriteFailureKeepsOldFile)
{
    testsupport::TempDir dir;
    fs::path target = dir.path() / "save.xml";
    put(target, "old contents");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(writeFileAtomically(target.string(), std::string(100000, 'n')) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short write was reported as a success";
    EXPECT_EQ(slurp(target), "old contents");
    EXPECT_EQ(countTemporaries(dir.path()), 0);
}

TEST(AtomicFile, RemovesOnlyTemporariesOfDeadWriters)
{
    testsupport::TempDir dir;
    std::string dead = std::to_string(pidOfAFinishedProcess());
    std::string alive = std::to_string(getpid());
    const std::string deadTemporary = "save.xml.tmp-" + dead + "-7";
    for (const std::string& name : std::vector<std::string>{deadTemporary, "save.xml.tmp-" + alive + "-1", "save.xml", "notes.tmp-12",
                                    "notes.tmp-x-1", ".tmp-5-5"}) {
        put(dir.path() / name, "x");
    }
    fs::create_directory(dir.path() / ("folder.tmp-" + dead + "-1"));

    EXPECT_EQ(engine::removeStaleTemporaries(dir.path().string()), 1);
    EXPECT_FALSE(fs::exists(dir.path() / deadTemporary));
    EXPECT_TRUE(fs::exists(dir.path() / ("save.xml.tmp-" + alive + "-1"))) << "a live writer's file was taken";
    EXPECT_TRUE(fs::exists(dir.path() / "save.xml"));
    EXPECT_TRUE(fs::exists(dir.path() / "notes.tmp-12"));
    EXPECT_TRUE(fs::is_directory(dir.path() / ("folder.tmp-" + dead + "-1")));
    EXPECT_EQ(engine::removeStaleTemporaries((dir.path() / "missing").string()), 0);
}

}  // namespace
