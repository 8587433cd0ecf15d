#include <gtest/gtest.h>

#include "engine/render/text/TextLayout.h"

using namespace engine;

namespace {

// Every character 10 wide, a space 5, lines 20 apart with the baseline 15 below the top;
// "AV" kerns by -3.
class FakeMetrics : public GlyphMetrics {
public:
    float advance(char32_t cp) override { return cp == U' ' ? 5.f : 10.f; }
    float kerning(char32_t left, char32_t right) override { return left == U'A' && right == U'V' ? -3.f : 0.f; }
    float lineHeight() const override { return 20.f; }
    float ascender() const override { return 15.f; }
};

TextLayout layout(const std::u32string& text, Size2 box = {}, TextHAlignment h = TextHAlignment::Left,
                  TextVAlignment v = TextVAlignment::Top)
{
    FakeMetrics metrics;
    return layoutText(text, metrics, {box, h, v});
}

// Each line's characters, with a space wherever the pen skipped more than a glyph's advance.
std::vector<std::u32string> lineTexts(const TextLayout& text)
{
    std::vector<std::u32string> lines;
    for (const LayoutLine& line : text.lines) {
        std::u32string s;
        for (size_t i = 0; i < line.glyphCount; ++i) {
            const PlacedGlyph& g = text.glyphs[line.firstGlyph + i];
            float expected = i == 0 ? line.x : text.glyphs[line.firstGlyph + i - 1].x + 10.f;
            if (g.x > expected + 0.5f) s += U' ';
            s += g.cp;
        }
        lines.push_back(s);
    }
    return lines;
}

struct WrapCase {
    const char* name;
    std::u32string text;
    float width;
    std::vector<std::u32string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksLinesWhereExpected)
{
    const WrapCase& c = GetParam();
    TextLayout text = layout(c.text, {c.width, 0.f});
    EXPECT_EQ(lineTexts(text), c.lines);
    for (const LayoutLine& line : text.lines) {
        if (c.width > 0.f && line.glyphCount > 1) EXPECT_LE(line.width, c.width) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        WrapCase{"no box never wraps", U"hello world", 0.f, {U"hello world"}},
        WrapCase{"fits", U"hello world", 200.f, {U"hello world"}},
        WrapCase{"exact fit", U"hello world", 105.f, {U"hello world"}},
        WrapCase{"wraps at space", U"hello world", 60.f, {U"hello", U"world"}},
        WrapCase{"greedy fill", U"aa bb cc", 55.f, {U"aa bb", U"cc"}},
        WrapCase{"spaces at the break are dropped", U"a   b", 25.f, {U"a", U"b"}},
        WrapCase{"long word broken by characters", U"abcdefghij", 35.f, {U"abc", U"def", U"ghi", U"j"}},
        WrapCase{"long word starts its own line", U"ab abcdefgh", 50.f, {U"ab", U"abcde", U"fgh"}},
        WrapCase{"narrower than one character", U"abc", 4.f, {U"a", U"b", U"c"}},
        WrapCase{"hard breaks", U"one\ntwo", 0.f, {U"one", U"two"}},
        WrapCase{"empty line kept", U"a\n\nb", 0.f, {U"a", U"", U"b"}},
        WrapCase{"hard break and wrap", U"aa bb\ncc", 25.f, {U"aa", U"bb", U"cc"}},
        WrapCase{"leading space kept", U" x", 0.f, {U" x"}},
        WrapCase{"CJK breaks between characters", U"中文字符", 25.f, {U"中文", U"字符"}},
        WrapCase{"CJK closing punctuation stays with its character", U"中文。字", 25.f, {U"中", U"文。", U"字"}},
        WrapCase{"latin then CJK", U"Hi 世界", 35.f, {U"Hi 世", U"界"}},
        WrapCase{"hangul", U"안녕하세요", 30.f, {U"안녕하", U"세요"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct AlignCase {
    TextHAlignment h;
    TextVAlignment v;
    float x0, x1;  // left ends of the two lines
    float baseline0;
};

TEST(TextLayoutAlignment, LinesSitInTheBoxAsAligned)
{
    // Lines of width 20 and 40 in a 100 x 100 box; the text block is 40 high.
    const AlignCase cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.f, 0.f, 85.f},
        {TextHAlignment::Center, TextVAlignment::Center, 40.f, 30.f, 55.f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 80.f, 60.f, 25.f},
    };
    for (const AlignCase& c : cases) {
        TextLayout text = layout(U"ab\nabcd", {100.f, 100.f}, c.h, c.v);
        ASSERT_EQ(text.lines.size(), 2u);
        EXPECT_FLOAT_EQ(text.lines[0].x, c.x0);
        EXPECT_FLOAT_EQ(text.lines[1].x, c.x1);
        EXPECT_FLOAT_EQ(text.lines[0].baseline, c.baseline0);
        EXPECT_FLOAT_EQ(text.lines[1].baseline, c.baseline0 - 20.f);
        EXPECT_FLOAT_EQ(text.glyphs[0].x, c.x0);
        EXPECT_FLOAT_EQ(text.glyphs[2].x, c.x1);
        EXPECT_EQ(text.contentSize, (Size2{100.f, 100.f}));
    }
}

TEST(TextLayoutAlignment, CenteredOffsetsAreWholePoints)
{
    TextLayout text = layout(U"abc", {45.f, 0.f}, TextHAlignment::Center);
    EXPECT_FLOAT_EQ(text.lines[0].x, 8.f);  // (45 - 30) / 2 = 7.5, rounded
}

TEST(TextLayoutSize, ContentFollowsTheTextWhereTheBoxLeavesASideOpen)
{
    EXPECT_EQ(layout(U"ab\nabcd").contentSize, (Size2{40.f, 40.f}));
    EXPECT_EQ(layout(U"ab\nabcd", {100.f, 0.f}).contentSize, (Size2{100.f, 40.f}));
    EXPECT_EQ(layout(U"ab\nabcd", {0.f, 70.f}).contentSize, (Size2{40.f, 70.f}));
    EXPECT_EQ(layout(U"").contentSize, (Size2{}));
    EXPECT_EQ(layout(U"", {30.f, 0.f}).contentSize, (Size2{30.f, 0.f}));
    EXPECT_EQ(layout(U"ab   ").textSize, (Size2{20.f, 20.f}));  // trailing spaces take no width
    // Without a box the first baseline is one ascender below the top of the text.
    EXPECT_FLOAT_EQ(layout(U"a\nb").lines[0].baseline, 25.f);
}

TEST(TextLayoutKerning, PairsKernOnALineButNotAcrossABreak)
{
    TextLayout same = layout(U"AV");
    EXPECT_FLOAT_EQ(same.glyphs[1].x, 7.f);
    EXPECT_FLOAT_EQ(same.textSize.width, 17.f);

    TextLayout broken = layout(U"AV", {15.f, 0.f});
    ASSERT_EQ(broken.lines.size(), 2u);
    EXPECT_FLOAT_EQ(broken.glyphs[1].x, 0.f);
}

TEST(TextLayoutControls, ControlCharactersTakeNoRoomAndDrawNothing)
{
    TextLayout text = layout(U"a\r\u0007b\uFEFF");
    ASSERT_EQ(text.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(text.glyphs[1].x, 10.f);
    EXPECT_EQ(layout(U"a\tb").glyphs[1].x, 15.f);  // a tab is a space
}

}  // namespace
