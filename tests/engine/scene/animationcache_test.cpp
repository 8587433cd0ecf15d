/*
 * Checks that animation lists in property list form turn into named animations, that these play on
 * a sprite, and that they are dropped together with their sheet. A fixture writes a small sheet
 * and its list into a temporary folder and starts a game harness; the tests then write animation
 * lists beside them and load those through the animation cache. Frames come from the sprite frame
 * cache, so a sheet must be loaded, by the list itself or by hand, before its frames can be named.
 * Both caches are shared by the whole process and are destroyed after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/actions/AnimateAction.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/base/PropertyList.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/runtime/Director.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/UnusedPictures.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

// Wraps the body in a root dict, so callers pass bare key and value pairs; an empty body gives a
// valid list with nothing in it.
std::string plistOf(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// A sheet of four 4x4 frames (start, f1, f2, f3) beside its list, in a fresh folder.
class AnimationFiles : public LogicRenderFixture {
protected:
    void SetUp() override
    {
        LogicRenderFixture::SetUp();
        // A failed ASSERT or a skip in the base SetUp merely returns from it, so without this
        // check the harness would start on a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        game_.emplace();
        ASSERT_TRUE(Image(16, 4, {200, 100, 50, 255}).savePng(path("walk.png")));
        std::string frames = "<key>frames</key><dict>";
        const char* names[] = {"start.png", "f1.png", "f2.png", "f3.png"};
        for (int i = 0; i < 4; ++i) {
            // Frames sit side by side, 4 pixels apart: i = 2, f2.png, gets the rectangle
            // {{8,0},{4,4}}.
            frames += std::string("<key>") + names[i] + "</key><dict><key>frame</key><string>{{" + std::to_string(4 * i) +
                      ",0},{4,4}}</string></dict>";
        }
        // The texture is named without a folder, so it has to be found beside the list.
        frames += "</dict><key>metadata</key><dict><key>textureFileName</key><string>walk.png</string></dict>";
        write("walk.plist", plistOf(frames));
    }
    void TearDown() override
    {
        // Without this, frames and animations of one test would be found by the next. It also
        // works when SetUp stopped early: the harness is then an empty optional, and reset does
        // nothing.
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        game_.reset();
        LogicRenderFixture::TearDown();
    }

    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
    void write(const std::string& name, const std::string& text)
    {
        // ASSERT needs a function returning void, and a failure leaves only this helper: the test
        // is marked failed but its body goes on.
        ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(path(name), text));
    }
    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance().getSpriteFrameByName(name); }
    static std::vector<SpriteFrame*> framesOf(const Animation* animation)
    {
        std::vector<SpriteFrame*> out;
        // A frame of another type becomes null here and so fails the comparison. The tests compare
        // pointers, which shows that an animation uses the very frames held by the sprite frame
        // cache.
        for (const auto& f : animation->getFrames()) out.push_back(dynamic_cast<SpriteFrame*>(f.frame.get()));
        return out;
    }

    AnimationCache& cache() { return AnimationCache::getInstance(); }

    testsupport::TempDir dir_;
    // Optional so that the harness starts after the base SetUp and ends before the base TearDown,
    // not with the fixture's constructor and destructor.
    std::optional<testsupport::GameHarness> game_;
};

// Three entries for three cases: "walk" has a missing frame in the middle, "nothing" has no frame
// that exists, and "once" leaves out loops and restoreOriginalFrame to show their defaults. The
// properties name the sheet, which must be loaded before the frame names can be looked up.
const char* kWalkList = "<key>animations</key><dict>"
                        "<key>walk</key><dict><key>delay</key><real>0.1</real>"
                        "<key>frames</key><array><string>f1.png</string><string>f2.png</string>"
                        "<string>missing.png</string><string>f3.png</string></array>"
                        "<key>loops</key><integer>2</integer><key>restoreOriginalFrame</key><true/></dict>"
                        "<key>nothing</key><dict><key>delay</key><real>0.1</real>"
                        "<key>frames</key><array><string>missing.png</string></array></dict>"
                        "<key>once</key><dict><key>delay</key><real>0.2</real>"
                        "<key>frames</key><array><string>f2.png</string></array></dict>"
                        "</dict>"
                        "<key>properties</key><dict><key>format</key><integer>1</integer>"
                        "<key>spritesheets</key><array><string>walk.plist</string></array></dict>";

TEST_F(AnimationFiles, NamedAnimationsLoadTheirSheetsFirstAndSkipMissingFrames)
{
    write("walk_anim.plist", plistOf(kWalkList));
    ASSERT_TRUE(cache().addAnimationsWithFile(path("walk_anim.plist")));
    // The list names the sheet as plain walk.plist, and it counts as loaded under the full path
    // beside the list.
    EXPECT_TRUE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(path("walk.plist")));

    Animation* walk = cache().getAnimation("walk");
    ASSERT_TRUE(walk);
    // missing.png is left out and the other three close up in their listed order.
    EXPECT_EQ(framesOf(walk), (std::vector<SpriteFrame*>{frame("f1.png"), frame("f2.png"), frame("f3.png")}));
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(walk->getLoops(), 2u);
    EXPECT_TRUE(walk->getRestoreOriginalFrame());
    EXPECT_FALSE(cache().getAnimation("nothing"));  // no frame of it exists
    Animation* once = cache().getAnimation("once");
    ASSERT_TRUE(once);
    EXPECT_EQ(once->getLoops(), 1u);
    EXPECT_FALSE(once->getRestoreOriginalFrame());
    // Two of the three entries: one without a single usable frame isn't stored.
    EXPECT_EQ(cache().size(), 2u);

    cache().removeAnimation("walk");
    EXPECT_FALSE(cache().getAnimation("walk"));
    EXPECT_TRUE(cache().getAnimation("once"));
}

TEST_F(AnimationFiles, OlderAndUnitLayouts)
{
    // Neither list below names a sheet, so the frames have to be in the cache beforehand.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(path("walk.plist")));
    // The oldest layout: no properties, frames by name, "delay" per frame.
    write("old.plist", plistOf("<key>animations</key><dict><key>old</key><dict>"
                               "<key>delay</key><real>0.25</real><key>frames</key><array>"
                               "<string>f3.png</string><string>f1.png</string></array></dict></dict>"));
    // Frames with their own share of the time.
    write("units.plist",
          plistOf("<key>animations</key><dict><key>units</key><dict><key>delayPerUnit</key><real>0.05</real>"
                  "<key>loops</key><integer>-3</integer><key>frames</key><array>"
                  "<dict><key>spriteframe</key><string>f1.png</string><key>delayUnits</key><real>2</real></dict>"
                  "<dict><key>spriteframe</key><string>f2.png</string><key>delayUnits</key><integer>1</integer></dict>"
                  "<dict><key>spriteframe</key><string>missing.png</string></dict>"
                  "</array></dict></dict><key>properties</key><dict><key>format</key><integer>2</integer></dict>"));
    ASSERT_TRUE(cache().addAnimationsWithFile(path("old.plist")));
    ASSERT_TRUE(cache().addAnimationsWithFile(path("units.plist")));

    Animation* old = cache().getAnimation("old");
    ASSERT_TRUE(old);
    EXPECT_EQ(framesOf(old), (std::vector<SpriteFrame*>{frame("f3.png"), frame("f1.png")}));
    // Two frames of 0.25 s each.
    EXPECT_FLOAT_EQ(old->getDuration(), 0.5f);

    Animation* units = cache().getAnimation("units");
    ASSERT_TRUE(units);
    EXPECT_EQ(framesOf(units), (std::vector<SpriteFrame*>{frame("f1.png"), frame("f2.png")}));
    // 2 + 1 units of 0.05 s make 0.15 s; the missing frame adds no time.
    EXPECT_FLOAT_EQ(units->getDuration(), 0.15f);
    // The list asks for -3 loops, and a negative count ends up as one.
    EXPECT_EQ(units->getLoops(), 1u);
}

TEST_F(AnimationFiles, ListsWithoutAnimationsAreValidAndBrokenOnesAreNot)
{
    // These parse to a root dict, and that is enough for success: content of the wrong type or a
    // sheet that can't be found is passed over and adds nothing.
    const std::pair<const char*, std::string> valid[] = {
        {"empty dict", plistOf("")},
        {"empty animations", plistOf("<key>animations</key><dict/>")},
        {"only properties", plistOf("<key>properties</key><dict><key>format</key><integer>1</integer></dict>")},
        {"animations of the wrong type", plistOf("<key>animations</key><array><string>x</string></array>")},
        {"entry of the wrong type", plistOf("<key>animations</key><dict><key>a</key><string>f1.png</string></dict>")},
        {"sheet that is missing",
         plistOf("<key>properties</key><dict><key>spritesheets</key><array><string>gone.plist</string></array></dict>")},
    };
    for (const auto& [name, text] : valid) {
        SCOPED_TRACE(name);
        // The same file is written anew in each pass, so its text must be read again each time for
        // the cases to mean anything.
        write("list.plist", text);
        EXPECT_TRUE(cache().addAnimationsWithFile(path("list.plist")));
        EXPECT_EQ(cache().size(), 0u);
    }
    // Here no root dict can be read. The cut at 300 characters falls inside the "walk" entry,
    // after its whole frame list, so the size check also shows that a half-read animation isn't
    // kept.
    const std::pair<const char*, std::string> broken[] = {
        {"empty file", ""},
        {"not xml", "animations = walk"},
        {"array root", "<plist><array/></plist>"},
        {"truncated", plistOf(kWalkList).substr(0, 300)},
    };
    for (const auto& [name, text] : broken) {
        SCOPED_TRACE(name);
        write("list.plist", text);
        EXPECT_FALSE(cache().addAnimationsWithFile(path("list.plist")));
        EXPECT_EQ(cache().size(), 0u);
    }
    EXPECT_FALSE(cache().addAnimationsWithFile(path("missing.plist")));
}

TEST_F(AnimationFiles, AnimateShowsEachFrameOnTheGameClockAndRestoresTheFirst)
{
    write("walk_anim.plist", plistOf(kWalkList));
    ASSERT_TRUE(cache().addAnimationsWithFile(path("walk_anim.plist")));
    Scene* scene = Scene::create();
    // start.png isn't part of "walk", so the return to it at the end can't be mistaken for a frame
    // of the animation.
    Sprite* sprite = Sprite::createWithSpriteFrameName("start.png");
    ASSERT_TRUE(sprite);
    scene->addChild(sprite);
    game_->run(scene);
    Animate* animate = Animate::create(cache().getAnimation("walk"));
    ASSERT_TRUE(animate);
    sprite->runAction(animate);

    // Three frames of 0.1 s, twice; sampled in the middle of each frame's time.
    const std::pair<double, const char*> timeline[] = {
        {0.05, "f1.png"}, {0.15, "f2.png"}, {0.25, "f3.png"}, {0.35, "f1.png"}, {0.45, "f2.png"}, {0.55, "f3.png"},
    };
    for (const auto& [at, expected] : timeline) {
        // Steps by the difference to the current time, which puts each sample at its own moment
        // and keeps errors from adding up. Half a frame of margin on both sides keeps rounding
        // from picking a neighbour.
        game_->step(at - game_->time());
        EXPECT_EQ(sprite->getSpriteFrame(), frame(expected)) << "at " << at << " s, expected " << expected;
    }
    // Moves on to 0.75 s, past the end at 2 * 0.3 = 0.6 s, where restoreOriginalFrame brings back
    // the first picture.
    game_->step(0.2);
    EXPECT_EQ(sprite->getSpriteFrame(), frame("start.png"));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationFiles, AnimationListsOfTheAssetPack)
{
    const std::filesystem::path sheets = std::filesystem::path(DUNEDIG_ASSETS_DIR) / "sheets";
    int lists = 0;
    // Iterating over a folder that doesn't exist would throw; this way the check on the number of
    // lists fails with a readable message.
    if (std::filesystem::exists(sheets)) {
        for (const auto& entry : std::filesystem::directory_iterator(sheets)) {
            if (entry.path().extension() != ".plist") continue;
            const PlistValue list = plist::parse(FileUtils::getInstance().getStringFromFile(entry.path().string()));
            // A list without an animations dict, such as a plain sheet, is left out and not
            // counted.
            if (!list["animations"].isDict()) continue;
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(name);
            ++lists;
            // Loaded by bare name, not by the path just read, so the lookup through the search
            // paths is covered as well.
            ASSERT_TRUE(cache().addAnimationsWithFile(name));
            const PlistValue& animations = list["animations"];
            for (size_t i = 0; i < animations.size(); ++i) {
                // keys() and values() run in parallel, so index i gives the name here and the
                // matching entry below.
                Animation* animation = cache().getAnimation(animations.keys()[i]);
                ASSERT_TRUE(animation) << animations.keys()[i];
                // Every frame named is found in the sheets the list brings.
                EXPECT_EQ(animation->getFrames().size(), animations.values()[i]["frames"].size()) << animations.keys()[i];
                EXPECT_GT(animation->getDuration(), 0.f) << animations.keys()[i];
            }
        }
    }
    EXPECT_GT(lists, 0) << "no animation lists in " << sheets;
    // Names the pages ask for.
    const std::pair<const char*, const char*> known[] = {{"Cammello_SheetAnimations.plist", "Cammello_mastica"},
                                                         {"CammelloSorpresa_SheetAnimations.plist", "Cammello_sorpresa"},
                                                         {"animazioni.plist", "brovine_scintilla_anim"}};
    for (const auto& [file, animation] : known) {
        // A pack without one of these files passes. When the file is there, its animation is
        // expected from the loop above, which loaded the lists.
        if (FileUtils::getInstance().isFileExist(file)) {
            EXPECT_TRUE(cache().getAnimation(animation)) << animation;
        }
    }
}

// A page change drops what only the caches hold: a sheet a page showed would otherwise stay for
// good through its cached frames and animations.
TEST_F(AnimationFiles, ASheetNothingShowsGoesWithItsFramesAndAnimationsAndComesBackWhenAddedAgain)
{
    write("walk_anim.plist", plistOf(kWalkList));
    ASSERT_TRUE(cache().addAnimationsWithFile(path("walk_anim.plist")));
    TextureCache& textures = *Director::getInstance()->getTextureCache();
    ASSERT_EQ(textures.size(), 1u);
    // The key is taken from the cache, which holds one texture at this point, instead of being
    // rebuilt from the path.
    const std::string sheet = textures.keys().front();

    struct Holder {
        const char* what;
        std::function<RefPtr<Ref>()> make;
    };
    // Four ways to keep the sheet in use, tried one at a time. Whichever link is held, the
    // texture, its frames and its animations must stay together, even when the reference is to the
    // texture alone.
    const Holder holders[] = {
        {"a sprite showing a frame", [] { return RefPtr<Ref>(Sprite::createWithSpriteFrameName("start.png")); }},
        {"a page's copy of an animation", [this] { return RefPtr<Ref>(cache().getAnimation("walk")->clone()); }},
        {"the cached animation itself", [this] { return RefPtr<Ref>(cache().getAnimation("once")); }},
        {"the texture", [&] { return RefPtr<Ref>(textures.getTextureForKey(sheet)); }},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.what);
        RefPtr<Ref> held = holder.make();
        ASSERT_TRUE(held);
        // Creating the objects can leave references in the pool; draining it makes "held" the one
        // thing outside the caches that keeps the sheet.
        AutoreleasePool::instance().drain();
        removeUnusedPictures(textures);
        EXPECT_TRUE(textures.getTextureForKey(sheet));
        EXPECT_TRUE(frame("f1.png"));
        EXPECT_TRUE(cache().getAnimation("walk"));
    }
    // The last holder went with its loop pass; this lets go of what the pool may still have, so
    // that just the caches refer to the sheet.
    AutoreleasePool::instance().drain();

    const long live = Texture2D::liveCount();
    EXPECT_EQ(removeUnusedPictures(textures), 1u);
    // The return value tells what left the cache; the live count shows that the texture was really
    // destroyed and not merely forgotten.
    EXPECT_EQ(Texture2D::liveCount(), live - 1);
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_FALSE(frame("f1.png"));
    EXPECT_FALSE(cache().getAnimation("walk"));
    EXPECT_FALSE(cache().getAnimation("once"));

    // The frames have to come back too, so the trim must also have cleared the note that
    // walk.plist is loaded; otherwise the sheet would be skipped and "walk" would find no frames.
    ASSERT_TRUE(cache().addAnimationsWithFile(path("walk_anim.plist")));
    ASSERT_TRUE(cache().getAnimation("walk"));
    EXPECT_EQ(framesOf(cache().getAnimation("walk")), (std::vector<SpriteFrame*>{frame("f1.png"), frame("f2.png"), frame("f3.png")}));
    EXPECT_EQ(textures.size(), 1u);
}

}  // namespace
