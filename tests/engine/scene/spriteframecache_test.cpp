#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/PropertyList.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

// Textures need a renderer; nothing here is drawn.
class FrameCache : public LogicRenderFixture {
protected:
    void SetUp() override
    {
        LogicRenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game_.emplace();
    }
    void TearDown() override
    {
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        game_.reset();
        LogicRenderFixture::TearDown();
    }

    SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
    void write(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(path(name), text));
    }
    void writePicture(const std::string& name, int width = 32, int height = 32)
    {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        ASSERT_TRUE(Image(width, height, {10, 20, 30, 255}).savePng(path(name)));
    }

    /// The texture-cache key the frame cache uses for a picture beside a list in the folder.
    std::string fileOf(const std::string& name) const { return path(name); }

    static std::string plistOf(const std::string& body)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    }

    testsupport::TempDir dir_;
    std::optional<testsupport::GameHarness> game_;
};

void expectFrame(const SpriteFrame* frame, Rect2 rect, bool rotated, Point2 offset, Size2 original)
{
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getRect(), rect);
    EXPECT_EQ(frame->isRotated(), rotated);
    EXPECT_EQ(frame->getOffset(), offset);
    EXPECT_EQ(frame->getOriginalSize(), original);
}

TEST_F(FrameCache, EverySheetLayoutGivesTheSameFrames)
{
    writePicture("sheet.png");
    writePicture("numbers.png");
    // "a.png": 5x7 kept from a 9x12 picture, its centre 1 right and 1.5 down; "b.png" untrimmed.
    struct Case {
        const char* name;
        std::string file;
        std::string body;
        bool rotated;
    };
    const Case cases[] = {
        {"format 0: numbers, texture named after the list", "numbers.plist",
         "<key>frames</key><dict>"
         "<key>a.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>3</integer>"
         "<key>width</key><integer>5</integer><key>height</key><integer>7</integer>"
         "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1.5</real>"
         "<key>originalWidth</key><integer>9</integer><key>originalHeight</key><integer>-12</integer></dict>"
         "<key>b.png</key><dict><key>x</key><integer>20</integer><key>y</key><integer>0</integer>"
         "<key>width</key><integer>4</integer><key>height</key><integer>4</integer>"
         "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>"
         "<key>originalWidth</key><integer>4</integer><key>originalHeight</key><integer>4</integer></dict>"
         "</dict>",
         false},
        {"format 1: strings without rotation", "one.plist",
         "<key>frames</key><dict>"
         "<key>a.png</key><dict><key>frame</key><string>{{2,3},{5,7}}</string>"
         "<key>offset</key><string>{1,-1.5}</string><key>sourceSize</key><string>{9,12}</string></dict>"
         "<key>b.png</key><dict><key>frame</key><string>{{20,0},{4,4}}</string>"
         "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string></dict>"
         "</dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
         "<key>textureFileName</key><string>sheet.png</string></dict>",
         false},
        {"format 2: rotated, real texture name preferred", "two.plist",
         "<key>frames</key><dict>"
         "<key>a.png</key><dict><key>frame</key><string>{{2,3},{5,7}}</string>"
         "<key>offset</key><string>{1,-1.5}</string><key>rotated</key><true/>"
         "<key>sourceColorRect</key><string>{{3,4},{5,7}}</string><key>sourceSize</key><string>{9,12}</string></dict>"
         "<key>b.png</key><dict><key>frame</key><string>{{20,0},{4,4}}</string>"
         "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
         "<key>sourceColorRect</key><string>{{0,0},{4,4}}</string><key>sourceSize</key><string>{4,4}</string></dict>"
         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
         "<key>realTextureFileName</key><string>sheet.png</string>"
         "<key>textureFileName</key><string>sheet-{v}.png</string></dict>",
         true},
        {"format 3: sprite keys, aliases, the packer's folder in the texture name", "deep/three.plist",
         "<key>frames</key><dict>"
         "<key>a.png</key><dict><key>textureRect</key><string>{{2,3},{7,5}}</string>"
         "<key>spriteSize</key><string>{5,7}</string><key>spriteOffset</key><string>{1,-1.5}</string>"
         "<key>spriteSourceSize</key><string>{9,12}</string><key>textureRotated</key><true/>"
         "<key>spriteTrimmed</key><true/><key>aliases</key><array/></dict>"
         "<key>b.png</key><dict><key>textureRect</key><string>{{20,0},{4,4}}</string>"
         "<key>spriteSize</key><string>{4,4}</string><key>spriteOffset</key><string>{0,0}</string>"
         "<key>spriteSourceSize</key><string>{4,4}</string><key>textureRotated</key><false/>"
         "<key>aliases</key><array><string>alias.png</string></array></dict>"
         "</dict><key>metadata</key><dict><key>format</key><integer>3</integer>"
         "<key>textureFileName</key><string>/build/out/sheet.png</string></dict>",
         true},
    };
    writePicture("deep/sheet.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache().removeSpriteFrames();
        write(c.file, plistOf(c.body));
        ASSERT_TRUE(cache().addSpriteFramesWithFile(path(c.file)));
        expectFrame(cache().getSpriteFrameByName("a.png"), {2, 3, 5, 7}, c.rotated, {1, -1.5f}, {9, 12});
        expectFrame(cache().getSpriteFrameByName("b.png"), {20, 0, 4, 4}, false, {}, {4, 4});
        EXPECT_EQ(cache().getSpriteFrameByName("a.png")->getTexture()->width(), 32);
        if (std::string(c.file) == "deep/three.plist") {
            EXPECT_EQ(cache().getSpriteFrameByName("alias.png"), cache().getSpriteFrameByName("b.png"));
            EXPECT_EQ(cache().size(), 3u);
        } else {
            EXPECT_EQ(cache().size(), 2u);
        }
    }
}

TEST_F(FrameCache, ListsLoadOnceAndRemovalForgetsWhatWent)
{
    writePicture("sheet.png");
    std::string frames = "<key>frames</key><dict>";
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        frames += std::string("<key>") + name + "</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    }
    frames += "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>";
    write("sheet.plist", plistOf(frames));
    const std::string list = path("sheet.plist");

    ASSERT_TRUE(cache().addSpriteFramesWithFile(list));
    SpriteFrame* a = cache().getSpriteFrameByName("a.png");
    ASSERT_TRUE(a);
    // Again, also by another spelling of the same path: nothing is read or replaced.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(dir_.path().string() + "/./sheet.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("a.png"), a);
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded(list));
    EXPECT_EQ(Director::getInstance()->getTextureCache()->size(), 1u);

    // Unused: every frame no sprite holds.
    RefPtr<Sprite> holder = Sprite::createWithSpriteFrameName("a.png");
    AutoreleasePool::instance().drain();
    EXPECT_EQ(cache().removeUnusedSpriteFrames(), 2u);
    EXPECT_EQ(cache().getSpriteFrameByName("a.png"), a);
    EXPECT_FALSE(cache().getSpriteFrameByName("b.png"));
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(list));
    // Loading again brings back what went and keeps what stayed.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(list));
    EXPECT_EQ(cache().getSpriteFrameByName("a.png"), a);
    EXPECT_TRUE(cache().getSpriteFrameByName("b.png"));

    cache().removeSpriteFrameByName("b.png");
    EXPECT_FALSE(cache().getSpriteFrameByName("b.png"));
    EXPECT_EQ(cache().size(), 2u);

    // A frame put under one of the list's names by hand is not the list's to remove.
    SpriteFrame* own = SpriteFrame::createWithTexture(a->getTexture(), {1, 1, 1, 1});
    cache().addSpriteFrame(own, "c.png");
    cache().removeSpriteFramesFromFile(list);
    EXPECT_FALSE(cache().getSpriteFrameByName("a.png"));
    EXPECT_EQ(cache().getSpriteFrameByName("c.png"), own);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(list));
    EXPECT_EQ(holder->getSpriteFrame(), a);  // the sprite keeps its frame

    cache().removeSpriteFrames();
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(FrameCache, CachesGoWithTheDirectorThatHadThem)
{
    writePicture("sheet.png");
    write("sheet.plist", plistOf("<key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
                                 "<string>{{0,0},{4,4}}</string></dict></dict>"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile(path("sheet.plist")));
    Animation* animation = Animation::create();
    animation->addFrame(cache().getSpriteFrameByName("a.png"));
    AnimationCache::getInstance().addAnimation(animation, "a");
    AutoreleasePool::instance().drain();
    const long before = Ref::liveCount();

    // A new director must not find frames whose textures belonged to the old one.
    game_.reset();
    EXPECT_LE(Ref::liveCount(), before - 3);  // frame, texture, animation
    game_.emplace();
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(path("sheet.plist")));
    EXPECT_EQ(AnimationCache::getInstance().size(), 0u);
    ASSERT_TRUE(cache().addSpriteFramesWithFile(path("sheet.plist")));
    EXPECT_EQ(cache().getSpriteFrameByName("a.png")->getTexture(),
              Director::getInstance()->getTextureCache()->getTextureForKey(fileOf("sheet.png")));
}

TEST_F(FrameCache, BrokenListsAddNothingAndBrokenFramesAreSkipped)
{
    writePicture("sheet.png");
    const std::string meta = "<key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>";
    const std::pair<const char*, std::string> broken[] = {
        {"not xml", "{{0,0},{4,4}}"},
        {"empty file", ""},
        {"no frames", plistOf(meta)},
        {"frames not a dict", plistOf("<key>frames</key><array/>" + meta)},
        {"truncated", plistOf("<key>frames</key><dict><key>a.png</key><dict>" + meta).substr(0, 120)},
        {"texture missing",
         plistOf("<key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict>")},
    };
    for (const auto& [name, text] : broken) {
        SCOPED_TRACE(name);
        write("broken.plist", text);
        EXPECT_FALSE(cache().addSpriteFramesWithFile(path("broken.plist")));
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(path("broken.plist")));
        EXPECT_EQ(cache().size(), 0u);
    }
    EXPECT_FALSE(cache().addSpriteFramesWithFile(path("missing.plist")));
    EXPECT_FALSE(cache().addSpriteFramesWithFile(""));

    write("mixed.plist", plistOf("<key>frames</key><dict>"
                                 "<key>good.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
                                 "<key>garbage.png</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>"
                                 "<key>negative.png</key><dict><key>frame</key><string>{{0,0},{-4,4}}</string></dict>"
                                 "<key>huge.png</key><dict><key>x</key><real>1e300</real></dict>"
                                 "<key>bad size.png</key><dict><key>textureRect</key><string>{{0,0},{4,4}}</string>"
                                 "<key>spriteSize</key><string>wide</string></dict>"
                                 "<key>unknown.png</key><dict><key>where</key><string>here</string></dict>"
                                 "<key>not a dict.png</key><string>{{0,0},{4,4}}</string>"
                                 "</dict>" +
                                 meta));
    EXPECT_TRUE(cache().addSpriteFramesWithFile(path("mixed.plist")));
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_TRUE(cache().getSpriteFrameByName("good.png"));
}

TEST_F(FrameCache, SheetsOfTheAssetPack)
{
    const std::filesystem::path sheets = std::filesystem::path(DUNEDIG_ASSETS_DIR) / "sheets";
    int lists = 0;
    if (std::filesystem::exists(sheets)) {
        for (const auto& entry : std::filesystem::directory_iterator(sheets)) {
            if (entry.path().extension() != ".plist") continue;
            const PlistValue list = plist::parse(FileUtils::getInstance().getStringFromFile(entry.path().string()));
            if (!list["frames"].isDict()) continue;  // animation and particle lists
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(name);
            ++lists;
            cache().removeSpriteFrames();
            ASSERT_TRUE(cache().addSpriteFramesWithFile(name));
            EXPECT_EQ(cache().size(), list["frames"].size());
            for (const std::string& frameName : list["frames"].keys()) {
                SpriteFrame* frame = cache().getSpriteFrameByName(frameName);
                ASSERT_TRUE(frame) << frameName;
                const Rect2& r = frame->getRect();
                float w = frame->isRotated() ? r.size.height : r.size.width;
                float h = frame->isRotated() ? r.size.width : r.size.height;
                EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + w <= frame->getTexture()->width() &&
                            r.origin.y + h <= frame->getTexture()->height())
                    << frameName << " lies outside its texture";
                EXPECT_LE(r.size.width, frame->getOriginalSize().width) << frameName;
                EXPECT_LE(r.size.height, frame->getOriginalSize().height) << frameName;
            }
        }
    }
    EXPECT_GT(lists, 0) << "no sprite sheets in " << sheets;

    cache().removeSpriteFrames();
    if (!FileUtils::getInstance().isFileExist("Cammello_Sheet.plist")) return;
    ASSERT_TRUE(cache().addSpriteFramesWithFile("Cammello_Sheet.plist"));
    SpriteFrame* chewing = cache().getSpriteFrameByName("cammello_mastica_01.png");
    ASSERT_TRUE(chewing);
    EXPECT_TRUE(chewing->isRotated());
    EXPECT_EQ(chewing->getOriginalSize(), (Size2{527, 1060}));
    EXPECT_EQ(chewing->getOffset(), (Point2{5, -190.5f}));
    Sprite* camel = Sprite::createWithSpriteFrame(chewing);
    EXPECT_EQ(camel->getContentSize(), (Size2{527, 1060}));
    // The sheet's picture is shared with anyone asking for it by its asset name.
    Sprite* whole = Sprite::create("Cammello_Sheet.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getTexture(), chewing->getTexture());
}

}  // namespace
