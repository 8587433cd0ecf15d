#include "framework/text/VORLA_LabelTTF.h"

#include "framework/localization/LanguageCode.h"

namespace dunedig {

namespace {
// Black at 100 of 255, two points down and to the left, hard-edged.
const engine::Color4 kShadowColor{0.f, 0.f, 0.f, 100.f / 255.f};
constexpr engine::Point2 kShadowOffset{-2.f, -2.f};
}  // namespace

VORLA_LabelTTF* VORLA_LabelTTF::create(const std::string& text, const _csFont& font, float size, bool shadow)
{
    return create(text, font, size, shadow, {}, engine::TextHAlignment::Center);
}

VORLA_LabelTTF* VORLA_LabelTTF::create(const std::string& text, const _csFont& font, float size, bool shadow,
                                       const engine::Size2& boxSize, engine::TextHAlignment hAlignment)
{
    return engine::createAutoreleased<VORLA_LabelTTF>(text, font, size, shadow, boxSize, hAlignment);
}

bool VORLA_LabelTTF::usesSystemFont(const std::string& languageCode)
{
    return languageCode == "zh" || languageCode == "ru" || languageCode == "ko" || languageCode == "ja";
}

bool VORLA_LabelTTF::init(const std::string& text, const _csFont& font, float size, bool shadow,
                          const engine::Size2& boxSize, engine::TextHAlignment hAlignment)
{
    bool systemFont = usesSystemFont(currentLanguageCode());
    const std::string& file = systemFont ? std::string(kSystemFontName) : font.fontFile;
    if (!Label::init(text, file, size, boxSize, hAlignment, engine::TextVAlignment::Top, systemFont)) return false;
    // The engine label would quietly draw a missing face in the system font; a toolkit
    // label promises its record's face (or the system font where the language needs it).
    if (!hasFont() || (!systemFont && isUsingSystemFont())) return false;
    offset_ = systemFont ? 0.f : font.offsetFactor * size;
    if (shadow) enableShadow(kShadowColor, kShadowOffset);
    return true;
}

}  // namespace dunedig
