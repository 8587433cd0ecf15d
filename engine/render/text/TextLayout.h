#pragma once
// Line breaking and placement of a label's text, free of fonts and GL: everything it knows
// of a font comes through GlyphMetrics, so it runs the same on real faces and on fakes.
//
// Label space: points, y up, origin at the bottom-left corner of the content box.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/text/TextAlignment.h"

namespace engine {

/// The font as layout sees it, in points.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    /// How far the pen moves after `cp`.
    virtual float advance(char32_t cp) = 0;
    /// Added to the pen between `left` and `right` when they stand side by side.
    virtual float kerning(char32_t left, char32_t right) = 0;
    /// Distance between the baselines of two lines.
    virtual float lineHeight() const = 0;
    /// Distance from the top of a line down to its baseline.
    virtual float ascender() const = 0;
};

struct LayoutOptions {
    /// Box of the label. A width of 0 means no wrapping and a width that follows the text;
    /// a height of 0 means a height that follows the text.
    Size2 box;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

/// One visible character: the pen position its glyph is drawn from.
struct PlacedGlyph {
    char32_t cp = 0;
    float x = 0.f;
    float baseline = 0.f;
};

struct LayoutLine {
    /// Range in TextLayout::glyphs.
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    /// Left end of the line after alignment, and its width without trailing spaces.
    float x = 0.f;
    float width = 0.f;
    float baseline = 0.f;
};

struct TextLayout {
    /// Visible characters only: spaces and control characters take room but leave no glyph.
    std::vector<PlacedGlyph> glyphs;
    std::vector<LayoutLine> lines;
    /// Widest line by the number of lines times the line height; zero for empty text.
    Size2 textSize;
    /// The box where its sides are given, the text size elsewhere.
    Size2 contentSize;
};

/// Breaks `text` into lines at '\n' and, with a box width, wraps at spaces and between
/// CJK characters; a word wider than the box is broken between characters. Spaces where a
/// line wraps are dropped. Lines are aligned in the box; text taller than a given box
/// height overflows it (callers clip).
TextLayout layoutText(const std::u32string& text, GlyphMetrics& metrics, const LayoutOptions& options);

/// True for characters between which a line may break without a space (ideographs, kana, hangul).
bool isCjkCharacter(char32_t cp);

}  // namespace engine
