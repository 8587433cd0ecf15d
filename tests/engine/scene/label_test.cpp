#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/headless/HeadlessGraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestDevices.h"

using namespace engine;

namespace {

constexpr const char* kFont = "LuckiestGuy.ttf";
constexpr const char* kTextFont = "Trebuchet MS.ttf";

// The asset pack and a clean director, without GL: layout and font choice only.
class LabelFonts : public ::testing::Test {
protected:
    void TearDown() override { Label::setSystemFontFile(Label::kDefaultSystemFontFile); }
    testsupport::GameHarness harness_;
};

TEST_F(LabelFonts, ContentSizeIsTheBoxWhereGivenElseTheText)
{
    RefPtr<Label> free = Label::create("Hello", kFont, 32.f);
    ASSERT_TRUE(free);
    EXPECT_FALSE(free->isUsingSystemFont());
    EXPECT_GT(free->getContentSize().width, 32.f);
    EXPECT_FLOAT_EQ(free->getContentSize().height, free->getLineHeight());
    EXPECT_EQ(free->getAnchorPoint(), (Point2{0.5f, 0.5f}));

    RefPtr<Label> boxed = Label::create("Hello", kFont, 32.f, {300.f, 120.f});
    EXPECT_EQ(boxed->getContentSize(), (Size2{300.f, 120.f}));

    // Width given, height free: wraps, and grows with the lines.
    RefPtr<Label> column = Label::create("the quick brown fox jumps over the lazy dog", kTextFont, 20.f, {120.f, 0.f},
                                         TextHAlignment::Left);
    EXPECT_GE(column->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(column->getContentSize().width, 120.f);
    EXPECT_FLOAT_EQ(column->getContentSize().height, column->getLineHeight() * float(column->getLineCount()));
    for (const LayoutLine& line : column->getLayout().lines) EXPECT_LE(line.width, 120.f);

    column->setString("fox");
    EXPECT_EQ(column->getLineCount(), 1u);
    column->setDimensions({});
    EXPECT_LT(column->getContentSize().width, 120.f);
}

TEST_F(LabelFonts, FontsThatCannotBeOpenedFallBackToTheSystemFont)
{
    testsupport::TempDir dir;
    std::string garbage = (dir.path() / "garbage.ttf").string();
    std::ofstream(garbage) << "this is not a font at all";
    // A real font cut off after its tables' directory.
    std::string truncated = (dir.path() / "truncated.ttf").string();
    auto bytes = FileUtils::getInstance().getDataFromFile(kFont);
    ASSERT_TRUE(bytes);
    std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), 4000);

    for (const std::string& file : {std::string("missing.ttf"), garbage, truncated, std::string()}) {
        RefPtr<Label> label = Label::create("Hello", file, 24.f);
        ASSERT_TRUE(label) << file;
        EXPECT_TRUE(label->isUsingSystemFont()) << file;
        EXPECT_TRUE(label->hasFont()) << file;
        EXPECT_GT(label->getContentSize().width, 0.f) << file;
    }

    RefPtr<Label> forced = Label::create("Hello", kFont, 24.f);
    float own = forced->getContentSize().width;
    forced->setSystemFontForced(true);
    EXPECT_TRUE(forced->isUsingSystemFont());
    EXPECT_NE(forced->getContentSize().width, own);
    forced->setSystemFontForced(false);
    EXPECT_FALSE(forced->isUsingSystemFont());
    EXPECT_FLOAT_EQ(forced->getContentSize().width, own);
}

TEST_F(LabelFonts, WithoutAnyFontTheLabelExistsAndMeasuresOnlyItsBox)
{
    Label::setSystemFontFile("no-such-system-font.ttf");
    RefPtr<Label> label = Label::create("Hello", "missing.ttf", 24.f, {50.f, 0.f});
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), (Size2{50.f, 0.f}));
    label->setString("still fine");

    for (float bad : {0.f, -3.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Label::create("x", kFont, bad), nullptr) << bad;
    }
}

TEST_F(LabelFonts, LabelsShareOneAtlasPerFileAndSizeAndFreeItWithTheLast)
{
    AutoreleasePool::instance().drain();
    size_t before = FontAtlas::liveAtlasCount();
    {
        RefPtr<Label> a = Label::create("abc", kFont, 30.f);
        RefPtr<Label> b = Label::create("abd", kFont, 30.f);
        RefPtr<Label> c = Label::create("abc", kFont, 31.f);
        AutoreleasePool::instance().drain();
        EXPECT_EQ(FontAtlas::liveAtlasCount(), before + 2);
        EXPECT_EQ(FontAtlas::get(kFont, 30.f), FontAtlas::get(kFont, 30.f));
        EXPECT_NE(FontAtlas::get(kFont, 30.f), FontAtlas::get(kFont, 31.f));
    }
    EXPECT_EQ(FontAtlas::liveAtlasCount(), before);
}

TEST_F(LabelFonts, CharactersMissingFromTheFontComeFromTheSystemFont)
{
    // The display face has no Cyrillic and no ideographs; the system font has both.
    RefPtr<FontAtlas> own = FontAtlas::get(kFont, 24.f);
    ASSERT_TRUE(own);
    ASSERT_FALSE(own->hasGlyph(U'Ж'));
    FontStack fonts(own.get(), Label::kDefaultSystemFontFile, 24.f);
    EXPECT_EQ(fonts.atlasFor(U'A'), own.get());
    FontAtlas* system = fonts.atlasFor(U'Ж');
    ASSERT_NE(system, own.get());
    EXPECT_TRUE(system->hasGlyph(U'Ж'));
    EXPECT_TRUE(system->hasGlyph(U'中'));
    EXPECT_TRUE(system->hasGlyph(U'한'));
    EXPECT_TRUE(system->hasGlyph(U'か'));
}

// A real GL context and renderer; a label is drawn alone on black with its origin at
// kOrigin. Skips only on a machine with no EGL display, and not even there when CI=true.
class LabelPixels : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 160;
    static constexpr Point2 kOrigin{40.f, 30.f};

    void SetUp() override
    {
        harness_ = std::make_unique<testsupport::GameHarness>();
        REQUIRE_HEADLESS_GL(context_, kWidth, kHeight);
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->init(*context_));
        Director::getInstance()->setRenderer(renderer_.get());
    }

    void TearDown() override
    {
        // Atlas textures go with the labels, while the context is still current.
        harness_.reset();
        AutoreleasePool::instance().drain();
        renderer_.reset();
        context_.reset();
    }

    Image draw(Label* label)
    {
        label->setAnchorPoint({0.f, 0.f});
        label->setPosition(kOrigin);
        renderer_->beginFrame();
        renderer_->clear({0.f, 0.f, 0.f, 1.f});
        label->visit(*renderer_, Affine2::identity());
        Image frame = renderer_->readFrame();
        // LABEL_DUMP=1 saves every frame to /tmp for a look at what the checks saw.
        if (std::getenv("LABEL_DUMP")) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            frame.savePng("/tmp/label_" + name + std::to_string(dumpCount_++) + ".png");
        }
        return frame;
    }

    struct Ink {
        int count = 0;
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    };
    /// Pixels matching `match`, in window coordinates (y up).
    template <class Match>
    static Ink ink(const Image& frame, Match match)
    {
        Ink found;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (!match(frame.pixel(x, frame.height() - 1 - y))) continue;
                ++found.count;
                found.minX = std::min(found.minX, x);
                found.maxX = std::max(found.maxX, x);
                found.minY = std::min(found.minY, y);
                found.maxY = std::max(found.maxY, y);
            }
        }
        return found;
    }
    static Ink anyInk(const Image& frame)
    {
        return ink(frame, [](Pixel4 p) { return p.r > 0 || p.g > 0 || p.b > 0; });
    }

    std::unique_ptr<testsupport::GameHarness> harness_;
    std::unique_ptr<HeadlessGraphicsContext> context_;
    std::unique_ptr<Renderer> renderer_;
    int dumpCount_ = 0;
};

TEST_F(LabelPixels, GlyphsStayInsideTheBoxEvenWhenTheTextOverflowsIt)
{
    // Far more text than fits: it wraps, runs out of the bottom of the box, and the
    // second line is cut through its middle (its baseline 5 points below the box).
    RefPtr<Label> label = Label::create("Digging for bones in the warm desert sand all day long", kFont, 24.f,
                                        {200.f, 0.f}, TextHAlignment::Left);
    const float ascender = label->getContentSize().height - label->getLayout().lines[0].baseline;
    const float boxH = ascender + label->getLineHeight() - 5.f;
    label->setDimensions({200.f, boxH});
    ASSERT_FLOAT_EQ(label->getLayout().lines[1].baseline, -5.f);
    ASSERT_GT(label->getLineCount(), 2u);
    Image frame = draw(label.get());
    Ink found = anyInk(frame);
    EXPECT_GT(found.count, 400);
    EXPECT_GE(found.minX, int(kOrigin.x));
    EXPECT_LT(found.maxX, int(kOrigin.x) + 200);
    EXPECT_GE(found.minY, int(kOrigin.y));
    EXPECT_LT(found.maxY, int(kOrigin.y + boxH));
    EXPECT_EQ(found.minY, int(kOrigin.y));  // the cut line reaches the box's bottom edge
    EXPECT_EQ(renderer_->stats().batches, 1u);
}

TEST_F(LabelPixels, ShadowLiesBeneathAtItsOffsetInItsColour)
{
    RefPtr<Label> label = Label::create("H", kFont, 64.f);
    label->setTextColor({0, 255, 0});
    label->enableShadow(Color4{1.f, 0.f, 0.f, 1.f}, {6.f, -6.f});
    Image frame = draw(label.get());
    Ink text = ink(frame, [](Pixel4 p) { return p.g > 128; });
    Ink shadow = ink(frame, [](Pixel4 p) { return p.r > 128; });
    ASSERT_GT(text.count, 100);
    ASSERT_GT(shadow.count, 50);
    EXPECT_NEAR(shadow.minX, text.minX + 6, 1);
    EXPECT_NEAR(shadow.maxX, text.maxX + 6, 1);
    EXPECT_NEAR(shadow.minY, text.minY - 6, 1);
    EXPECT_NEAR(shadow.maxY, text.maxY - 6, 1);
    // Shadow first, text over it: where both cover a pixel fully the text shows.
    EXPECT_EQ(ink(frame, [](Pixel4 p) { return p.r > 128 && p.g > 128; }).count, 0);
    EXPECT_EQ(renderer_->stats().batches, 1u);

    label->disableShadow();
    EXPECT_EQ(ink(draw(label.get()), [](Pixel4 p) { return p.r > 0; }).count, 0);
}

TEST_F(LabelPixels, ColourAndOpacityArePremultiplied)
{
    // Separate upright letters: where a script face's glyphs overlap the coverage adds up.
    RefPtr<Label> label = Label::create("T o", kTextFont, 48.f);
    label->setTextColor({255, 128, 0});
    label->setOpacity(128);
    Image frame = draw(label.get());
    Ink found = anyInk(frame);
    ASSERT_GT(found.count, 100);
    int brightest = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            Pixel4 p = frame.pixel(x, y);
            brightest = std::max<int>(brightest, p.r);
            EXPECT_LE(p.g, p.r / 2 + 1);
            EXPECT_EQ(p.b, 0);
        }
    }
    EXPECT_NEAR(brightest, 128, 2);
}

TEST_F(LabelPixels, AlignmentMovesTheInkWithinTheBox)
{
    const float boxX = kOrigin.x, boxY = kOrigin.y, boxW = 240.f, boxH = 100.f;
    auto inkFor = [&](TextHAlignment h, TextVAlignment v) {
        RefPtr<Label> label = Label::create("Dig", kFont, 32.f, {boxW, boxH}, h, v);
        return anyInk(draw(label.get()));
    };
    Ink left = inkFor(TextHAlignment::Left, TextVAlignment::Top);
    Ink center = inkFor(TextHAlignment::Center, TextVAlignment::Center);
    Ink right = inkFor(TextHAlignment::Right, TextVAlignment::Bottom);
    ASSERT_GT(left.count, 50);
    EXPECT_LE(left.minX - boxX, 4.f);
    EXPECT_NEAR((center.minX + center.maxX) / 2.f, boxX + boxW / 2.f, 4.f);
    EXPECT_LE(boxX + boxW - right.maxX, 5.f);
    // Top text sits high in the box, bottom text low, centred text between.
    EXPECT_GT(left.maxY, boxY + boxH - 20.f);
    EXPECT_LT(right.minY, boxY + 20.f);
    EXPECT_NEAR((center.minY + center.maxY) / 2.f, boxY + boxH / 2.f, 8.f);
}

TEST_F(LabelPixels, OtherScriptsAndFallbacksDrawInk)
{
    struct Case {
        const char* text;
        const char* font;
        bool forceSystem;
    };
    const Case cases[] = {
        {"你好，世界", kFont, true},       // Chinese with the system font forced
        {"Привет, мир", kFont, true},      // Russian, forced
        {"안녕하세요 こんにちは", kFont, true},
        {"Привет", kFont, false},          // Cyrillic glyphs borrowed from the system font
        {"Hello", "missing.ttf", false},   // missing file: the system font
    };
    for (const Case& c : cases) {
        RefPtr<Label> label = Label::create(c.text, c.font, 28.f);
        ASSERT_TRUE(label);
        label->setSystemFontForced(c.forceSystem);
        EXPECT_GT(anyInk(draw(label.get())).count, 50) << c.text;
    }
}

TEST_F(LabelPixels, ManyLargeGlyphsSpillOntoMorePagesWithoutOverlapping)
{
    std::u32string ideographs;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 150; ++cp) ideographs += cp;
    std::string text;
    for (char32_t cp : ideographs) {  // three-byte UTF-8
        text += char(0xE0 | (cp >> 12));
        text += char(0x80 | ((cp >> 6) & 0x3F));
        text += char(0x80 | (cp & 0x3F));
    }
    RefPtr<Label> label = Label::createWithSystemFont(text, 120.f);
    RefPtr<FontAtlas> atlas = FontAtlas::get(Label::getSystemFontFile(), 120.f);
    ASSERT_TRUE(atlas);
    ASSERT_GE(atlas->pageCount(), 2);

    struct Box {
        int page;
        float u0, v0, u1, v1;
    };
    std::vector<Box> boxes;
    for (char32_t cp : ideographs) {
        const Glyph& g = atlas->glyph(cp);
        if (g.page < 0) continue;
        for (const Box& b : boxes) {
            bool apart = b.page != g.page || g.u1 <= b.u0 || b.u1 <= g.u0 || g.v1 <= b.v0 || b.v1 <= g.v0;
            ASSERT_TRUE(apart) << "glyph U+" << std::hex << unsigned(cp) << " overlaps another";
        }
        boxes.push_back({g.page, g.u0, g.v0, g.u1, g.v1});
    }
    EXPECT_GT(boxes.size(), 140u);

    draw(label.get());
    EXPECT_EQ(renderer_->stats().batches, unsigned(atlas->pageCount()));
}

TEST_F(LabelPixels, GarbageTextNeitherCrashesNorVanishes)
{
    const std::string garbage[] = {
        std::string("\xFF\xFE\x80 abc \xC3", 10),
        std::string("\x00\x01\x1B[31m\xED\xA0\x80", 10),
        std::string(3000, '\xE4'),
    };
    for (const std::string& text : garbage) {
        RefPtr<Label> label = Label::create(text, kFont, 20.f, {150.f, 0.f});
        ASSERT_TRUE(label);
        Image frame = draw(label.get());
        EXPECT_GT(anyInk(frame).count, 0);
    }
}

}  // namespace
