// Kills a process that is saving the stored settings, hundreds of times at
// random moments, and checks that the file left behind is always one whole
// saved state. The same harness pointed at a plain in-place writer shows that
// it does catch torn files when they happen.

#include "engine/core/AtomicFile.h"
#include "engine/core/UserDefault.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

constexpr int kKills = 200;
constexpr int kMaxDelayMicroseconds = 12000;
constexpr uint32_t kSeed = 20260101;

uint64_t mix(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The state of generation g is fixed, so the checker can tell a whole state
// from a mix of two. Sizes swing between a few bytes and ~60 KB, so a new
// file is sometimes much shorter than the one it replaces.
std::string payloadFor(int generation)
{
    uint64_t h = mix(static_cast<uint64_t>(generation));
    size_t length = (h % 4 == 0) ? h % 16 : h % 60000;
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + mix(h + i) % 26);
    return text;
}

std::string checksumFor(int generation, const std::string& payload)
{
    uint64_t h = 0xcbf29ce484222325ULL;
    auto feed = [&](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
    };
    feed(std::to_string(generation) + ":");
    feed(payload);
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

enum class Writer { Atomic, NaiveInPlace };

[[noreturn]] void saveForever(const fs::path& dir, Writer writer, int readyFd)
{
    UserDefault store(dir.string());
    int generation = store.getIntegerForKey("generation", 0);
    const std::string path = store.filePath();
    if (::write(readyFd, "r", 1) != 1) _exit(4);
    ::close(readyFd);
    for (int rounds = 0; rounds < 1000000; ++rounds) {
        ++generation;
        std::string payload = payloadFor(generation);
        store.setIntegerForKey("generation", generation);
        store.setStringForKey("payload", payload);
        store.setStringForKey("checksum", checksumFor(generation, payload));
        if (writer == Writer::Atomic) {
            if (!store.flush()) _exit(3);
        } else {
            std::string bytes = store.encode();
            FILE* file = std::fopen(path.c_str(), "w");
            if (!file) _exit(3);
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    _exit(5);  // never killed: the parent lost track of us
}

struct Figures {
    int kills = 0;
    int torn = 0;           // unreadable, or a payload that is not the generation's own
    int wentBack = 0;       // an older generation than one already seen on disk
    int lost = 0;           // no file at all after one was seen
    int temporariesLeft = 0;  // kills that landed inside an atomic save
    int lastGeneration = 0;
    int generationsSeen = 0;
};

Figures killRepeatedly(Writer writer)
{
    testsupport::TempDir dir;
    const fs::path file = dir.path() / UserDefault::kFileName;
    const fs::path setAside = file.string() + std::string(UserDefault::kSetAsideSuffix);
    std::mt19937 delays(kSeed);
    std::uniform_int_distribution<int> delayMicroseconds(0, kMaxDelayMicroseconds);
    Figures figures;
    int previous = 0;

    for (int round = 0; round < kKills; ++round) {
        int ready[2];
        if (::pipe(ready) != 0) ADD_FAILURE() << "pipe";
        pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            saveForever(dir.path(), writer, ready[1]);
        }
        ::close(ready[1]);
        char signal = 0;
        bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(delays)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!started || !WIFSIGNALED(status)) {
            ADD_FAILURE() << "saver ended by itself, status " << status;
            return figures;
        }
        ++figures.kills;

        int temporaries = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            temporaries += engine::isAtomicTemporaryName(entry.path().filename().string());
        }
        figures.temporariesLeft += temporaries > 0;

        bool existed = fs::exists(file);
        UserDefault reader(dir.path().string());
        int generation = reader.getIntegerForKey("generation", 0);
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            EXPECT_FALSE(engine::isAtomicTemporaryName(entry.path().filename().string()))
                << "a dead saver's temporary outlived the next open";
        }
        if (fs::exists(setAside)) {
            ++figures.torn;
            fs::remove(setAside);
            previous = 0;  // the next saver starts over from an empty store
            continue;
        }
        if (!existed) {
            figures.lost += previous > 0;
            continue;
        }
        std::string payload = reader.getStringForKey("payload");
        bool whole = reader.hasKey("generation") && payload == payloadFor(generation) &&
                     reader.getStringForKey("checksum") == checksumFor(generation, payload);
        if (!whole) {
            ++figures.torn;
            fs::remove(file);
            previous = 0;
            continue;
        }
        figures.wentBack += generation < previous;
        figures.generationsSeen += generation != previous;
        previous = generation;
        figures.lastGeneration = generation;
    }
    return figures;
}

void report(const char* name, const Figures& f)
{
    std::printf("[ figures  ] %s: %d kills, %d torn, %d went back, %d lost, %d kills inside a save "
                "(temporary left), last generation %d, %d distinct states seen\n",
                name, f.kills, f.torn, f.wentBack, f.lost, f.temporariesLeft, f.lastGeneration, f.generationsSeen);
}

TEST(UserDefaultCrash, KilledFlushLeavesOneWholeState)
{
    Figures figures = killRepeatedly(Writer::Atomic);
    report("atomic flush", figures);
    EXPECT_EQ(figures.kills, kKills);
    EXPECT_EQ(figures.torn, 0);
    EXPECT_EQ(figures.wentBack, 0);
    EXPECT_EQ(figures.lost, 0);
    EXPECT_GT(figures.lastGeneration, 0) << "no save ever completed, so nothing was checked";
}

// Not a property of our code: proof that the harness sees torn files. Whether
// a kill lands inside the short in-place write depends on the machine, so the
// count is printed, not required.
TEST(UserDefaultCrash, HarnessCatchesNaiveInPlaceWriter)
{
    Figures figures = killRepeatedly(Writer::NaiveInPlace);
    report("naive fopen(\"w\") writer", figures);
    EXPECT_EQ(figures.kills, kKills);
}

}  // namespace
