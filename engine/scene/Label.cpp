#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/render/Renderer.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace {

std::string& systemFontFile()
{
    static auto* file = new std::string(Label::kDefaultSystemFontFile);
    return *file;
}

Color4 toColor4(const Color3& color, uint8_t opacity)
{
    return {color.r / 255.f, color.g / 255.f, color.b / 255.f, opacity / 255.f};
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, const Size2& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment, false);
}

Label* Label::createWithSystemFont(const std::string& text, float fontSize, const Size2& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createAutoreleased<Label>(text, std::string(), fontSize, dimensions, hAlignment, vAlignment, true);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size2& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment, bool systemFont)
{
    if (!std::isfinite(fontSize) || fontSize <= 0.f) return false;
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = {std::max(dimensions.width, 0.f), std::max(dimensions.height, 0.f)};
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    systemFontForced_ = systemFont;
    openFonts();
    relayout();
    return true;
}

void Label::setSystemFontFile(const std::string& fontFile) { systemFontFile() = fontFile; }

const std::string& Label::getSystemFontFile() { return systemFontFile(); }

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(const Size2& dimensions)
{
    Size2 box{std::max(dimensions.width, 0.f), std::max(dimensions.height, 0.f)};
    if (box == dimensions_) return;
    dimensions_ = box;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

void Label::setFontFile(const std::string& fontFile)
{
    if (fontFile == fontFile_) return;
    fontFile_ = fontFile;
    openFonts();
    relayout();
}

void Label::setFontSize(float fontSize)
{
    if (!std::isfinite(fontSize) || fontSize <= 0.f || fontSize == fontSize_) return;
    fontSize_ = fontSize;
    openFonts();
    relayout();
}

float Label::measureLine(const std::string& text)
{
    return layoutText(decodeUtf8(text), fonts_, LayoutOptions{}).textSize.width;
}

void Label::setSystemFontForced(bool forced)
{
    if (forced == systemFontForced_) return;
    systemFontForced_ = forced;
    openFonts();
    relayout();
}

void Label::setTextColor(const Color3& color) { textColor_ = color; }

void Label::enableShadow(const Color4& color, const Point2& offset)
{
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::enableShadow(const Color3& color, uint8_t opacity, const Point2& offset)
{
    enableShadow(toColor4(color, opacity), offset);
}

void Label::openFonts()
{
    FontAtlas* own = systemFontForced_ || fontFile_.empty() ? nullptr : FontAtlas::get(fontFile_, fontSize_);
    usingSystemFont_ = own == nullptr;
    if (own) {
        fonts_ = FontStack(own, systemFontFile(), fontSize_);
    } else {
        fonts_ = FontStack(FontAtlas::get(systemFontFile(), fontSize_), std::string(), fontSize_);
    }
}

void Label::relayout()
{
    LayoutOptions options{dimensions_, hAlignment_, vAlignment_};
    layout_ = layoutText(decodeUtf8(text_), fonts_, options);
    setContentSize(layout_.contentSize);

    // Ink is kept inside the sides of the box that were given; text that follows its own
    // size is never cut (a script face's swash may overhang its advance).
    constexpr float kOpen = std::numeric_limits<float>::infinity();
    const float clipX1 = dimensions_.width > 0.f ? dimensions_.width : kOpen;
    const float clipY1 = dimensions_.height > 0.f ? dimensions_.height : kOpen;
    const float clipX0 = dimensions_.width > 0.f ? 0.f : -kOpen;
    const float clipY0 = dimensions_.height > 0.f ? 0.f : -kOpen;

    runs_.clear();
    std::map<std::pair<FontAtlas*, int>, size_t> runIndex;
    for (const PlacedGlyph& placed : layout_.glyphs) {
        FontAtlas* atlas = fonts_.atlasFor(placed.cp);
        if (!atlas) continue;
        const Glyph& glyph = atlas->glyph(placed.cp);
        if (glyph.page < 0) continue;
        float x0 = placed.x + glyph.left, y1 = placed.baseline + glyph.top;
        float x1 = x0 + glyph.width, y0 = y1 - glyph.height;
        float cx0 = std::max(x0, clipX0), cx1 = std::min(x1, clipX1);
        float cy0 = std::max(y0, clipY0), cy1 = std::min(y1, clipY1);
        if (cx0 >= cx1 || cy0 >= cy1) continue;
        // Cut texture coordinates in the same proportion as the box.
        auto u = [&](float x) { return glyph.u0 + (glyph.u1 - glyph.u0) * (x - x0) / (x1 - x0); };
        auto v = [&](float y) { return glyph.v0 + (glyph.v1 - glyph.v0) * (y1 - y) / (y1 - y0); };
        GlyphQuad quad{{cx0, cy0, cx1 - cx0, cy1 - cy0}, u(cx0), v(cy1), u(cx1), v(cy0)};

        auto [it, added] = runIndex.emplace(std::make_pair(atlas, glyph.page), runs_.size());
        if (added) runs_.push_back({atlas, glyph.page, {}});
        runs_[it->second].quads.push_back(quad);
    }
}

void Label::queueRuns(Renderer& renderer, const Affine2& transform, Point2 offset, Pixel4 color)
{
    for (Run& run : runs_) {
        Texture2D* texture = run.atlas->pageTexture(run.page);
        if (!texture) continue;
        scratch_.clear();
        for (const GlyphQuad& g : run.quads) {
            Rect2 rect{g.rect.origin + offset, g.rect.size};
            Quad quad = makeQuad(rect, color, g.u0, g.v0, g.u1, g.v1);
            for (QuadVertex* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
                Point2 p = transform.apply(Point2{corner->x, corner->y});
                corner->x = p.x;
                corner->y = p.y;
            }
            scratch_.push_back(quad);
        }
        renderer.addQuads(QuadMaterial{texture}, scratch_.data(), scratch_.size());
    }
}

void Label::draw(Renderer& renderer, const Affine2& transform)
{
    const uint8_t opacity = getDisplayedOpacity();
    if (runs_.empty() || opacity == 0) return;
    const float alpha = opacity / 255.f;
    if (shadowEnabled_ && shadowColor_.a > 0.f) {
        Color4 shadow = shadowColor_;
        shadow.a *= alpha;
        queueRuns(renderer, transform, shadowOffset_, premultiply(shadow));
    }
    const Color3& tint = getDisplayedColor();
    Color4 text{textColor_.r * tint.r / 65025.f, textColor_.g * tint.g / 65025.f, textColor_.b * tint.b / 65025.f,
                alpha};
    queueRuns(renderer, transform, Point2{}, premultiply(text));
}

}  // namespace engine
