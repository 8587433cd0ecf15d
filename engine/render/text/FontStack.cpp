#include "engine/render/text/FontStack.h"

#include <utility>

namespace engine {

FontStack::FontStack(FontAtlas* primary, std::string fallbackFile, float fontSize)
    : primary_(primary), fallbackFile_(std::move(fallbackFile)), fontSize_(fontSize)
{
}

FontAtlas* FontStack::atlasFor(char32_t cp)
{
    if (!primary_) return nullptr;
    if (primary_->hasGlyph(cp) || fallbackFile_.empty()) return primary_.get();
    if (!fallbackTried_) {
        fallbackTried_ = true;
        fallback_ = FontAtlas::get(fallbackFile_, fontSize_);
        if (fallback_.get() == primary_.get()) fallback_.reset();
    }
    return fallback_ && fallback_->hasGlyph(cp) ? fallback_.get() : primary_.get();
}

float FontStack::advance(char32_t cp)
{
    FontAtlas* atlas = atlasFor(cp);
    return atlas ? atlas->glyph(cp).advance : 0.f;
}

float FontStack::kerning(char32_t left, char32_t right)
{
    FontAtlas* atlas = atlasFor(left);
    return atlas && atlas == atlasFor(right) ? atlas->kerning(left, right) : 0.f;
}

}  // namespace engine
