#pragma once
// A label's fonts: its own atlas, and the system font at the same size for the characters
// its own font lacks (a Cyrillic word in a Latin display face), loaded only when needed.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/text/FontAtlas.h"
#include "engine/render/text/TextLayout.h"

namespace engine {

class FontStack : public GlyphMetrics {
public:
    FontStack() = default;
    /// `primary` may be null (no font could be opened: everything measures zero and
    /// nothing draws). `fallbackFile` empty: no second font.
    FontStack(FontAtlas* primary, std::string fallbackFile, float fontSize);

    /// The atlas that draws `cp`: the primary when it has the glyph, else the fallback
    /// when that has it, else the primary's missing-glyph box. Null without any font.
    FontAtlas* atlasFor(char32_t cp);
    FontAtlas* primary() const { return primary_.get(); }
    bool empty() const { return !primary_; }

    float advance(char32_t cp) override;
    float kerning(char32_t left, char32_t right) override;
    float lineHeight() const override { return primary_ ? primary_->lineHeight() : 0.f; }
    float ascender() const override { return primary_ ? primary_->ascender() : 0.f; }

private:
    RefPtr<FontAtlas> primary_;
    RefPtr<FontAtlas> fallback_;
    std::string fallbackFile_;
    float fontSize_ = 0.f;
    bool fallbackTried_ = false;
};

}  // namespace engine
