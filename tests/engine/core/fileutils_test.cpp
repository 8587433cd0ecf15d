#include "engine/core/AtomicFile.h"
#include "engine/core/FileUtils.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using namespace std::string_literals;

void put(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FileUtilsTest : public ::testing::Test {
protected:
    FileUtilsTest()
    {
        files.setAssetRoot(root().string());
        files.setWritablePath((dir.path() / "data").string());
    }
    fs::path root() const { return dir.path() / "pack"; }

    testsupport::TempDir dir;
    FileUtils files;
};

TEST_F(FileUtilsTest, BareNameIsSearchedInFixedOrder)
{
    std::vector<fs::path> order = {root()};
    for (const char* sub : FileUtils::kAssetSubfolders) order.push_back(root() / sub);
    order.push_back(dir.path() / "extra");
    files.addSearchPath((dir.path() / "extra").string());
    for (const auto& folder : order) put(folder / "same.png", folder.string());

    for (const auto& folder : order) {
        // A fresh object each round, so the answer is not a cached one.
        FileUtils fresh;
        fresh.setAssetRoot(root().string());
        fresh.addSearchPath((dir.path() / "extra").string());
        EXPECT_EQ(fresh.fullPathForFilename("same.png"), (folder / "same.png").string());
        EXPECT_EQ(fresh.getStringFromFile("same.png"), folder.string());
        fs::remove(folder / "same.png");
    }
    FileUtils fresh;
    fresh.setAssetRoot(root().string());
    EXPECT_EQ(fresh.fullPathForFilename("same.png"), "");
    EXPECT_FALSE(fresh.isFileExist("same.png"));
}

TEST_F(FileUtilsTest, NamesThatLeaveTheRootsAreRefused)
{
    put(dir.path() / "secret.txt", "secret");
    put(root() / "images" / "inside.png", "ok");
    put(root() / "..dots.png", "ok");
    const char* refused[] = {
        "../secret.txt", "images/../../secret.txt", "..", "images/..", "images/../inside.png", "./../secret.txt",
    };
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.fullPathForFilename(name), "");
        EXPECT_FALSE(files.getDataFromFile(name).has_value());
        EXPECT_FALSE(files.isFileExist(name));
    }
    EXPECT_EQ(files.fullPathForFilename((dir.path() / "secret.txt").string()), "") << "absolute path outside the pack";
    EXPECT_EQ(files.fullPathForFilename((root() / "images/../../secret.txt").string()), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_EQ(files.fullPathForFilename("inside.png\0../x"s), "");

    EXPECT_EQ(files.fullPathForFilename((root() / "images" / "inside.png").string()),
              (root() / "images" / "inside.png").string());
    EXPECT_EQ(files.fullPathForFilename("images/inside.png"), (root() / "images" / "inside.png").string());
    EXPECT_EQ(files.fullPathForFilename("./inside.png"), (root() / "images" / "inside.png").string());
    EXPECT_EQ(files.fullPathForFilename("..dots.png"), (root() / "..dots.png").string());
}

TEST_F(FileUtilsTest, ChangingTheRootForgetsCachedLookups)
{
    fs::path other = dir.path() / "other";
    put(root() / "images" / "a.png", "first");
    put(other / "a.png", "second");
    EXPECT_EQ(files.getStringFromFile("a.png"), "first");
    files.setAssetRoot(other.string());
    EXPECT_EQ(files.getStringFromFile("a.png"), "second");
    EXPECT_EQ(files.getAssetRoot(), other.string());

    put(dir.path() / "late" / "b.png", "late");
    EXPECT_EQ(files.fullPathForFilename("b.png"), "");
    files.addSearchPath((dir.path() / "late").string());
    EXPECT_EQ(files.getStringFromFile("b.png"), "late");
    files.clearSearchPaths();
    EXPECT_EQ(files.fullPathForFilename("b.png"), "");
}

TEST_F(FileUtilsTest, ReadsBytesExactlyAndOnlyFromRegularFiles)
{
    const std::string binary = "\x89PNG\r\n\0\0\xff"s + std::string(200000, 'z');
    put(root() / "data" / "blob.bin", binary);
    put(root() / "empty.txt", "");
    fs::create_directories(root() / "folder.png");
    ASSERT_EQ(mkfifo((root() / "pipe.txt").c_str(), 0600), 0);

    auto blob = files.getDataFromFile("blob.bin");
    ASSERT_TRUE(blob.has_value());
    EXPECT_EQ(std::string(blob->begin(), blob->end()), binary);
    auto empty = files.getDataFromFile("empty.txt");
    ASSERT_TRUE(empty.has_value()) << "an empty file is not a failure";
    EXPECT_TRUE(empty->empty());

    for (const std::string& path : {"missing.txt"s, "folder.png"s, (root() / "folder.png").string(),
                                    (root() / "pipe.txt").string(), (root() / "missing.txt").string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files.getDataFromFile(path).has_value());
        EXPECT_EQ(files.getStringFromFile(path), "");
        EXPECT_FALSE(files.isFileExist(path));
    }
}

TEST_F(FileUtilsTest, WritesGoIntoTheWritableDirectory)
{
    std::string writable = files.getWritablePath();
    EXPECT_EQ(writable, (dir.path() / "data").string() + "/");
    EXPECT_TRUE(fs::is_directory(writable));

    EXPECT_TRUE(files.writeStringToFile("found_file.xml", "one"));
    EXPECT_TRUE(files.writeStringToFile("found_file.xml", "two"));
    EXPECT_EQ(files.getStringFromFile(writable + "found_file.xml"), "two");
    EXPECT_TRUE(files.isFileExist(writable + "found_file.xml"));
    EXPECT_FALSE(files.isFileExist("found_file.xml")) << "the writable directory is not an asset root";

    EXPECT_FALSE(files.writeStringToFile("../escape.txt", "x"));
    EXPECT_FALSE(files.removeFile("../secret.txt"));
    EXPECT_FALSE(files.createDirectory("a/../../b"));
    EXPECT_FALSE(fs::exists(dir.path() / "escape.txt"));

    EXPECT_TRUE(files.createDirectory("saves/old"));
    EXPECT_TRUE(files.writeStringToFile("saves/old/x.txt", "x"));
    EXPECT_TRUE(files.removeFile(writable + "saves/old/x.txt"));
    EXPECT_FALSE(files.removeFile("saves/old/x.txt"));
    EXPECT_FALSE(files.removeFile("saves/old")) << "folders are not removed as files";
    EXPECT_FALSE(files.writeStringToFile("nofolder/x.txt", "x"));
}

TEST_F(FileUtilsTest, WritableDirectoryIsPreparedOnFirstUse)
{
    fs::path data = dir.path() / "fresh" / "nested";
    pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    std::string stale = "found_file.xml.tmp-" + std::to_string(dead) + "-0";

    files.setWritablePath(data.string() + "///");
    EXPECT_FALSE(fs::exists(data)) << "nothing may be touched before the directory is used";
    fs::create_directories(data);
    put(data / stale, "half a save");
    EXPECT_EQ(files.getWritablePath(), data.string() + "/");
    EXPECT_FALSE(fs::exists(data / stale));
}

TEST(FileUtilsDefaults, WritableDirectoryFollowsXdgThenHome)
{
    testsupport::TempDir dir;
    const std::string base = dir.path().string();
    struct Case {
        std::optional<std::string> xdg;
        std::string home;
        std::string expected;
    };
    const Case cases[] = {
        {base + "/xdg", base + "/home", base + "/xdg/dunedig/"},
        {std::nullopt, base + "/home", base + "/home/.local/share/dunedig/"},
        {"relative/ignored", base + "/home", base + "/home/.local/share/dunedig/"},
        {"", base + "/home/", base + "/home/.local/share/dunedig/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        ScopedEnv home("HOME", c.home.c_str());
        FileUtils files;
        EXPECT_EQ(files.getWritablePath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

}  // namespace
