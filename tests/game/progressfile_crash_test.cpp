// Kills a process that keeps saving the progress file, many times at random
// moments, and checks that the file left behind always loads whole: every
// site's entry is there, and the flags are one state the process saved.

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "ProgressFixture.h"
#include "game/SiteList.h"

namespace {

using namespace progresstest;
using dunedig::ProgressFile;

constexpr int kKills = 120;
constexpr int kMaxDelayMicroseconds = 8000;

// Generation g marks half the sites, starting at site g: every generation is a whole,
// different state with as many finds as the last (a save never loses finds).
void markGeneration(dunedig::SiteList& sites, unsigned generation)
{
    for (std::size_t i = 0; i < sites.size(); ++i) sites[i].setFound((i + generation) % sites.size() < sites.size() / 2);
}

[[noreturn]] void saveForever(int readyFd, unsigned firstGeneration)
{
    dunedig::SiteList sites = dunedig::loadPositions();
    if (sites.size() != 14 || ::write(readyFd, "r", 1) != 1) _exit(4);
    ::close(readyFd);
    for (unsigned generation = firstGeneration;; ++generation) {
        markGeneration(sites, generation);
        if (!ProgressFile::write(sites)) _exit(5);
    }
}

class ProgressFileCrashTest : public ProgressTest {};

TEST_F(ProgressFileCrashTest, AKilledSaveLeavesAWholeFile)
{
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    std::set<std::string> statesSeen;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveForever(ready[1], static_cast<unsigned>(kill) * 7919u);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        // Killed and reaped before any check can return: a saver left behind would run forever.
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the saving child did not start";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;

        if (!ProgressFile::exists()) continue;  // killed before its first save
        dunedig::SiteList sites = dunedig::loadPositions();
        ASSERT_TRUE(ProgressFile::load(sites)) << "kill " << kill << " left:\n" << slurp(ProgressFile::path());
        std::string flags;
        for (const auto& site : sites) flags += site.getFound() ? '1' : '0';
        statesSeen.insert(flags);
    }
    EXPECT_GT(statesSeen.size(), 1u) << "the kills never landed between two saves";
}

}  // namespace
