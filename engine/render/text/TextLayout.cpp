#include "engine/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A little slack so that a line exactly as wide as the box is not wrapped by rounding.
constexpr float kWidthSlack = 0.01f;

struct Item {
    char32_t cp;
    float advance;
    bool space;
};

bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000'; }

// Characters that take no room and draw nothing: C0/C1 controls, byte order marks.
bool isInvisibleControl(char32_t cp)
{
    return (cp < 0x20 && cp != U'\t') || (cp >= 0x7F && cp <= 0x9F) || cp == U'\uFEFF';
}

// Closing punctuation and small kana stay with the character before them.
bool noBreakBefore(char32_t cp)
{
    static constexpr std::u32string_view kClosing =
        U",.!?:;)]}%\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\uFF3D\uFF5D\u300D\u300F\u3011\u3015"
        U"\u3009\u300B\u3019\u3017\u30FC\u3005\u309D\u309E\u30FD\u30FE\u3041\u3043\u3045\u3047\u3049\u3063"
        U"\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\u2019\u201D\u2026";
    return kClosing.find(cp) != std::u32string_view::npos;
}

// Opening brackets and quotes stay with the character after them.
bool noBreakAfter(char32_t cp)
{
    static constexpr std::u32string_view kOpening =
        U"([{\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u3014\u3008\u300A\u3018\u3016\u2018\u201C";
    return kOpening.find(cp) != std::u32string_view::npos;
}

bool breakBetween(char32_t left, char32_t right)
{
    return (isCjkCharacter(left) || isCjkCharacter(right)) && !noBreakBefore(right) && !noBreakAfter(left);
}

// [begin, end) of a paragraph's items, trailing spaces already left out.
struct LineRange {
    size_t begin, end;
};

class ParagraphBreaker {
public:
    ParagraphBreaker(const std::vector<Item>& items, GlyphMetrics& metrics, float maxWidth)
        : items_(items), metrics_(metrics), maxWidth_(maxWidth)
    {
    }

    void run(std::vector<LineRange>& out)
    {
        size_t lineBegin = 0;
        size_t i = 0;
        float pen = 0.f;
        size_t visibleEnd = 0;  // just past the last non-space item on the line; 0 = none yet
        bool hasVisible = false;
        bool haveBreak = false;
        size_t breakEnd = 0, breakNext = 0;
        auto startLine = [&](size_t at) {
            lineBegin = i = at;
            pen = 0.f;
            hasVisible = haveBreak = false;
            visibleEnd = at;
        };
        while (i < items_.size()) {
            const Item& item = items_[i];
            float kern = i > lineBegin ? metrics_.kerning(items_[i - 1].cp, item.cp) : 0.f;
            if (item.space) {
                if (hasVisible) {
                    haveBreak = true;
                    breakEnd = visibleEnd;
                    breakNext = i + 1;
                }
                pen += kern + item.advance;
                ++i;
                continue;
            }
            if (hasVisible && i == visibleEnd && breakBetween(items_[i - 1].cp, item.cp)) {
                haveBreak = true;
                breakEnd = visibleEnd;
                breakNext = i;
            }
            float next = pen + kern + item.advance;
            if (maxWidth_ > 0.f && hasVisible && next > maxWidth_ + kWidthSlack) {
                if (haveBreak) {
                    out.push_back({lineBegin, breakEnd});
                    startLine(breakNext);
                } else {
                    // A word longer than the line: break it before this character.
                    out.push_back({lineBegin, visibleEnd});
                    startLine(i);
                }
                continue;
            }
            pen = next;
            ++i;
            visibleEnd = i;
            hasVisible = true;
        }
        out.push_back({lineBegin, hasVisible ? visibleEnd : lineBegin});
    }

private:
    const std::vector<Item>& items_;
    GlyphMetrics& metrics_;
    float maxWidth_;
};

}  // namespace

bool isCjkCharacter(char32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x11FF)      // Hangul Jamo
           || (cp >= 0x2E80 && cp <= 0x303F)   // radicals, CJK symbols and punctuation
           || (cp >= 0x3040 && cp <= 0x30FF)   // hiragana, katakana
           || (cp >= 0x3130 && cp <= 0x318F)   // Hangul compatibility Jamo
           || (cp >= 0x31F0 && cp <= 0x31FF)   // katakana extensions
           || (cp >= 0x3400 && cp <= 0x4DBF)   // ideographs extension A
           || (cp >= 0x4E00 && cp <= 0x9FFF)   // unified ideographs
           || (cp >= 0xAC00 && cp <= 0xD7AF)   // Hangul syllables
           || (cp >= 0xF900 && cp <= 0xFAFF)   // compatibility ideographs
           || (cp >= 0xFF00 && cp <= 0xFFEF)   // full-width forms
           || (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

TextLayout layoutText(const std::u32string& text, GlyphMetrics& metrics, const LayoutOptions& options)
{
    TextLayout layout;
    if (text.empty()) {
        layout.contentSize = {std::max(options.box.width, 0.f), std::max(options.box.height, 0.f)};
        return layout;
    }
    const float maxWidth = options.box.width > 0.f ? options.box.width : 0.f;

    std::vector<std::vector<Item>> paragraphs(1);
    for (char32_t cp : text) {
        if (cp == U'\n') {
            paragraphs.emplace_back();
            continue;
        }
        if (isInvisibleControl(cp)) continue;
        bool space = isSpace(cp);
        paragraphs.back().push_back({cp, metrics.advance(space && cp == U'\t' ? U' ' : cp), space});
    }

    struct Line {
        size_t paragraph;
        LineRange range;
        float width;
    };
    std::vector<Line> lines;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        std::vector<LineRange> ranges;
        ParagraphBreaker(paragraphs[p], metrics, maxWidth).run(ranges);
        for (const LineRange& r : ranges) lines.push_back({p, r, 0.f});
    }

    // Pen positions along each line; the width ends at the last visible glyph's advance.
    std::vector<std::vector<float>> pens(lines.size());
    float textWidth = 0.f;
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto& items = paragraphs[lines[l].paragraph];
        float pen = 0.f;
        for (size_t i = lines[l].range.begin; i < lines[l].range.end; ++i) {
            if (i > lines[l].range.begin) pen += metrics.kerning(items[i - 1].cp, items[i].cp);
            pens[l].push_back(pen);
            pen += items[i].advance;
        }
        lines[l].width = pen;
        textWidth = std::max(textWidth, pen);
    }

    const float lineHeight = metrics.lineHeight();
    const float textHeight = lineHeight * float(lines.size());
    layout.textSize = {textWidth, textHeight};
    layout.contentSize = {options.box.width > 0.f ? options.box.width : textWidth,
                          options.box.height > 0.f ? options.box.height : textHeight};
    const float boxWidth = layout.contentSize.width;
    const float boxHeight = layout.contentSize.height;

    float top = boxHeight;
    if (options.vAlignment == TextVAlignment::Center) top = (boxHeight + textHeight) * 0.5f;
    if (options.vAlignment == TextVAlignment::Bottom) top = textHeight;

    for (size_t l = 0; l < lines.size(); ++l) {
        const auto& items = paragraphs[lines[l].paragraph];
        LayoutLine out;
        out.width = lines[l].width;
        out.baseline = std::round(top - metrics.ascender() - lineHeight * float(l));
        float slack = boxWidth - out.width;
        if (options.hAlignment == TextHAlignment::Center) out.x = std::round(slack * 0.5f);
        if (options.hAlignment == TextHAlignment::Right) out.x = std::round(slack);
        out.firstGlyph = layout.glyphs.size();
        for (size_t i = lines[l].range.begin; i < lines[l].range.end; ++i) {
            if (items[i].space) continue;
            layout.glyphs.push_back({items[i].cp, out.x + pens[l][i - lines[l].range.begin], out.baseline});
        }
        out.glyphCount = layout.glyphs.size() - out.firstGlyph;
        layout.lines.push_back(out);
    }
    return layout;
}

}  // namespace engine
