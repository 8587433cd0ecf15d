#include "framework/text/VORLA_LabelTTF.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/render/text/TextLayout.h"
#include "engine/base/Utf8.h"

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
    offset_ = systemFont ? 0.f : font.offsetFactor * size;
    // A damaged face of the pack must never keep a page from opening: the record's second
    // face stands in for it, else the system font (which the engine label falls back to).
    if (!systemFont && isUsingSystemFont()) {
        reportUnusableFont(font.fontFile);
        if (!font.fontFile2.empty() && font.fontFile2 != font.fontFile) {
            setFontFile(font.fontFile2);
            if (isUsingSystemFont()) reportUnusableFont(font.fontFile2);
        }
        offset_ = isUsingSystemFont() ? 0.f : font.offsetFactor2 * size;
    }
    if (shadow) enableShadow(kShadowColor, kShadowOffset);
    return true;
}

bool VORLA_LabelTTF::fitsIn(const engine::Size2& plate)
{
    // Half a point of slack: layout sums glyph advances in floats.
    constexpr float kSlack = 0.5f;
    const engine::Size2 text = getLayout().textSize;
    if (text.width > plate.width + kSlack) return false;
    if (plate.height > 0.f && text.height > plate.height + kSlack) return false;
    // Words of scripts that break between any two characters are never broken inside a word.
    std::string word;
    auto wordFits = [&] {
        const std::u32string decoded = engine::decodeUtf8(word);
        const bool breaksAnywhere = std::any_of(decoded.begin(), decoded.end(), engine::isCjkCharacter);
        const bool fits = word.empty() || breaksAnywhere || measureLine(word) <= plate.width + kSlack;
        word.clear();
        return fits;
    };
    for (char c : getString()) {
        if (c != ' ' && c != '\n' && c != '\t') {
            word += c;
        } else if (!wordFits()) {
            return false;
        }
    }
    return wordFits();
}

bool VORLA_LabelTTF::shrinkToFit(const engine::Size2& plate, float floorSize)
{
    constexpr float kStep = 0.95f;
    while (!fitsIn(plate) && getFontSize() > floorSize) {
        const float size = std::max(floorSize, getFontSize() * kStep);
        offset_ *= size / getFontSize();
        setFontSize(size);
    }
    return fitsIn(plate);
}

void VORLA_LabelTTF::reportUnusableFont(const std::string& file)
{
    static auto* reported = new std::set<std::string>();
    if (!reported->insert(file).second) return;
    // A face the pack should hold: worth one line for whoever maintains the pack.
    std::fprintf(stderr, "dunedig: the font '%s' cannot be opened; its labels are drawn in '%s'\n", file.c_str(),
                 hasFont() ? getSystemFontFile().c_str() : "no font at all (the pack's fonts are damaged)");
}

}  // namespace dunedig
