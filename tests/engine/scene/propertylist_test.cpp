#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/base/PropertyList.h"
#include "engine/core/FileUtils.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace engine;

std::string wrap(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PropertyList, ReadsEveryValueTypeInFileOrder)
{
    PlistValue root = plist::parse(wrap(R"(
<dict>
    <key>name</key><string>camel &amp; co</string>
    <key>blank</key><string> </string>
    <key>empty</key><string/>
    <key>count</key><integer> -42 </integer>
    <key>loose</key><integer>3.0</integer>
    <key>delay</key><real>0.05</real>
    <key>tiny</key><real>1e-05</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>when</key><date>2024-01-02T03:04:05Z</date>
    <key>blob</key><data>
        SGVs
        bG8=
    </data>
    <key>list</key><array><string>a</string><integer>2</integer><dict/></array>
    <key>count</key><integer>7</integer>
</dict>)"));
    ASSERT_TRUE(root.isDict());
    // A repeated key replaces the first and keeps its place.
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"name", "blank", "empty", "count", "loose", "delay", "tiny", "yes",
                                                     "no", "when", "blob", "list"}));
    EXPECT_EQ(root["name"].asString(), "camel & co");
    EXPECT_EQ(root["blank"].asString(), " ");
    EXPECT_TRUE(root["empty"].isString());
    EXPECT_EQ(root["count"].asInteger(), 7);
    EXPECT_EQ(root["loose"].asInt(), 3);
    EXPECT_FLOAT_EQ(root["delay"].asFloat(), 0.05f);
    EXPECT_DOUBLE_EQ(root["tiny"].asReal(), 1e-05);
    EXPECT_TRUE(root["yes"].asBool());
    EXPECT_FALSE(root["no"].asBool(true));
    EXPECT_EQ(root["when"].asString(), "2024-01-02T03:04:05Z");
    EXPECT_EQ(root["blob"].asString(), "SGVsbG8=");
    const PlistValue& list = root["list"];
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.values()[0].asString(), "a");
    EXPECT_EQ(list.values()[1].asInteger(), 2);
    EXPECT_TRUE(list.values()[2].isDict());

    // Lookups that miss, and reads of the wrong type, give the fallback.
    EXPECT_TRUE(root["missing"]["deeper"].isNull());
    EXPECT_EQ(root["name"].asInteger(-1), -1);
    EXPECT_EQ(root["list"].asString(), "");
    EXPECT_FLOAT_EQ(root["count"].asFloat(), 7.f);
    EXPECT_FALSE(root["name"].asBool(false));
}

TEST(PropertyList, MalformedInputGivesNothing)
{
    std::string deep;
    for (int i = 0; i <= plist::kMaxDepth + 1; ++i) deep += "<array>";
    for (int i = 0; i <= plist::kMaxDepth + 1; ++i) deep += "</array>";
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not xml", "this is not a plist {{1,2},{3,4}}"},
        {"binary", std::string("bplist00\0\x01\x02\xff", 12)},
        {"truncated", wrap("<dict><key>a</key><string>bcd</string></dict>").substr(0, wrap("").size() + 26)},
        {"empty plist", wrap("")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"two keys in a row", wrap("<dict><key>a</key><key>b</key><string>c</string></dict>")},
        {"value without key", wrap("<dict><string>c</string></dict>")},
        {"unknown element", wrap("<dict><key>a</key><float>1</float></dict>")},
        {"integer that is not one", wrap("<dict><key>a</key><integer>12abc</integer></dict>")},
        {"empty integer", wrap("<array><integer></integer></array>")},
        {"real that is not one", wrap("<array><real>fast</real></array>")},
        {"infinite real", wrap("<array><real>1e999</real></array>")},
        {"nan", wrap("<array><real>nan</real></array>")},
        {"bad entry deep inside", wrap("<dict><key>a</key><array><dict><key>b</key><integer>x</integer></dict></array></dict>")},
        {"too deep", wrap(deep)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(plist::parse(text).isNull());
    }
    // Just inside the depth limit is fine.
    std::string allowed;
    for (int i = 0; i < plist::kMaxDepth; ++i) allowed += "<array>";
    for (int i = 0; i < plist::kMaxDepth; ++i) allowed += "</array>";
    EXPECT_TRUE(plist::parse(wrap(allowed)).isArray());
    // A bare value without the <plist> wrapper is accepted.
    EXPECT_EQ(plist::parse("<dict><key>a</key><integer>1</integer></dict>")["a"].asInteger(), 1);
}

TEST(PropertyList, NumbersBeyondTheAskedTypeClampOrGiveTheFallback)
{
    PlistValue list = plist::parse("<dict><key>big</key><real>1e300</real><key>low</key><real>-1e20</real></dict>");
    EXPECT_EQ(list["big"].asFloat(-1.f), -1.f) << "no float holds it";
    EXPECT_TRUE(list["big"].isBeyondFloat());
    EXPECT_EQ(list["big"].asInteger(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(list["big"].asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(list["low"].asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(list["low"].asFloat(), -1e20f);
}

TEST(PropertyList, GeometryStrings)
{
    EXPECT_EQ(plist::parsePoint("{5,-190.5}"), (Point2{5.f, -190.5f}));
    EXPECT_EQ(plist::parsePoint(" { 1 , 2 } "), (Point2{1.f, 2.f}));
    EXPECT_EQ(plist::parseSize("{527,1060}"), (Size2{527.f, 1060.f}));
    EXPECT_EQ(plist::parseRect("{{1344,521},{517,663}}"), (Rect2{1344.f, 521.f, 517.f, 663.f}));
    EXPECT_EQ(plist::parseRect("{ {0.5, 1e2} , {3,4} }"), (Rect2{0.5f, 100.f, 3.f, 4.f}));
    for (const char* bad : {"", "{}", "{1}", "{1,2,3}", "1,2", "{1,2", "{a,b}", "{1,}", "{{1,2}}", "{1e99,0}", "{nan,1}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(plist::parsePoint(bad));
    }
    for (const char* bad : {"", "{1,2}", "{{1,2}}", "{{1,2},{3}}", "{{1,2},{3,4}", "{{1,2};{3,4}}", "{{1,2},{3,4},{5,6}}",
                            "{{1,2}{3,4}}", "{{x,2},{3,4}}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(plist::parseRect(bad));
    }
}

TEST(PropertyList, EveryListOfTheAssetPackParses)
{
    std::filesystem::path root = DUNEDIG_ASSETS_DIR;
    int seen = 0;
    if (std::filesystem::exists(root)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".plist") continue;
            SCOPED_TRACE(entry.path().string());
            auto bytes = FileUtils::getInstance().getDataFromFile(entry.path().string());
            ASSERT_TRUE(bytes);
            PlistValue value = plist::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
            EXPECT_TRUE(value.isDict());
            ++seen;
        }
    }
    EXPECT_GT(seen, 0) << "no property lists in " << root;
}

}  // namespace
