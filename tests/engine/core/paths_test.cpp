#include <gtest/gtest.h>

#include <string>

#include "engine/core/Paths.h"

namespace {

using namespace engine;

TEST(Paths, JoinAndSplitAsText)
{
    struct Join {
        const char* folder;
        const char* name;
        const char* joined;
    };
    for (const Join& c : {Join{"a/b", "c.png", "a/b/c.png"}, Join{"a/b/", "c.png", "a/b/c.png"},
                          Join{"", "c.png", "c.png"}, Join{"/", "c.png", "/c.png"}, Join{"a", "/abs/c", "/abs/c"},
                          Join{"a", "", "a/"}}) {
        EXPECT_EQ(joinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
    }
    struct Split {
        const char* path;
        const char* folder;
    };
    for (const Split& c : {Split{"a/b/c.png", "a/b"}, Split{"c.png", ""}, Split{"/c.png", "/"}, Split{"a/", "a"}}) {
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
    }
    EXPECT_EQ(withTrailingSlash("data"), "data/");
    EXPECT_EQ(withTrailingSlash("data/"), "data/");
    EXPECT_EQ(withTrailingSlash(""), "");
}

}  // namespace
