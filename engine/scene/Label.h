#pragma once
// A text label drawn from a TrueType font: one quad per glyph, taken from glyph atlases
// shared by every label of the same font file and size.
//
// The content size is the box (dimensions) where its sides are given, else the size of the
// laid-out text; the anchor is the middle by default. Text is laid out again at once by
// every setter that changes it, so the content size is right straight after a change.
//
// Fonts: a font file that cannot be opened falls back to the system font (a font of the
// asset pack, see setSystemFontFile). If that cannot be opened either, the label still
// exists, measures zero and draws nothing (hasFont() tells). Characters the label's font
// lacks are drawn from the system font when it has them.

#include <string>
#include <vector>

#include "engine/render/QuadVertex.h"
#include "engine/render/text/FontStack.h"
#include "engine/render/text/TextAlignment.h"
#include "engine/render/text/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
public:
    /// The asset name of the system font unless changed (the CJK-capable face of the pack).
    static constexpr const char* kDefaultSystemFontFile = "fallback/wqy-microhei.ttc";

    /// `text` is UTF-8 (bad bytes show as U+FFFD); `fontFile` an asset name or path;
    /// `fontSize` in points. A zero box width means no wrapping, a zero box height a height
    /// that follows the text. Autoreleased; null only when `fontSize` is not a positive number.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size2& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Center,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    /// As create, always with the system font (languages the game's own fonts do not cover).
    static Label* createWithSystemFont(const std::string& text, float fontSize, const Size2& dimensions = {},
                                       TextHAlignment hAlignment = TextHAlignment::Center,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size2& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment, bool systemFont);

    /// The system font file for labels created from now on (and those whose font is set
    /// again); an asset name or path. Process-wide.
    static void setSystemFontFile(const std::string& fontFile);
    static const std::string& getSystemFontFile();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setDimensions(const Size2& dimensions);
    const Size2& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment alignment) { setAlignment(hAlignment_, alignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    /// Draws with `fontFile` from now on (in the system font while that cannot be opened).
    void setFontFile(const std::string& fontFile);
    /// Lays the text out again at `fontSize` points; a size that is not a positive number is ignored.
    void setFontSize(float fontSize);

    /// Draws with the system font instead of the label's font file while set.
    void setSystemFontForced(bool forced);
    bool isSystemFontForced() const { return systemFontForced_; }
    /// True when the text is drawn with the system font (forced, or the font file failed).
    bool isUsingSystemFont() const { return usingSystemFont_; }
    /// False when not even the system font could be opened: the label draws nothing.
    bool hasFont() const { return !fonts_.empty(); }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }

    /// Colour of the glyphs, multiplied by the node's displayed colour and opacity. White by default.
    void setTextColor(const Color3& color);
    const Color3& getTextColor() const { return textColor_; }

    /// A hard-edged copy of the text drawn beneath it, `offset` points away in label space;
    /// its alpha is multiplied by the label's displayed opacity.
    void enableShadow(const Color4& color, const Point2& offset);
    void enableShadow(const Color3& color, uint8_t opacity, const Point2& offset);
    void disableShadow() { shadowEnabled_ = false; }
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4& getShadowColor() const { return shadowColor_; }
    const Point2& getShadowOffset() const { return shadowOffset_; }

    /// Width in points of `text` set on one line in this label's fonts, without a box.
    float measureLine(const std::string& text);

    /// The laid-out text (label space), for callers that measure lines.
    const TextLayout& getLayout() const { return layout_; }
    size_t getLineCount() const { return layout_.lines.size(); }
    /// Distance between baselines, in points (0 without a font).
    float getLineHeight() const { return fonts_.lineHeight(); }

    void draw(Renderer& renderer, const Affine2& transform) override;

private:
    /// A glyph's quad in label space, already clipped to the box.
    struct GlyphQuad {
        Rect2 rect;
        float u0, v0, u1, v1;
    };
    /// Glyphs that share one atlas page, and so one draw call.
    struct Run {
        RefPtr<FontAtlas> atlas;
        int page = 0;
        std::vector<GlyphQuad> quads;
    };

    void openFonts();
    void relayout();
    void queueRuns(Renderer& renderer, const Affine2& transform, Point2 offset, Pixel4 color);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0.f;
    Size2 dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    bool systemFontForced_ = false;
    bool usingSystemFont_ = false;
    FontStack fonts_;
    TextLayout layout_;
    std::vector<Run> runs_;
    std::vector<Quad> scratch_;

    Color3 textColor_;
    bool shadowEnabled_ = false;
    Color4 shadowColor_{0.f, 0.f, 0.f, 1.f};
    Point2 shadowOffset_;
};

}  // namespace engine
