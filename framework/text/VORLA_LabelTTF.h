#pragma once
// The toolkit's text label: an engine label made from a font record, with the
// record's vertical offset and the toolkit's shadow.
//
// Chinese, Russian, Korean and Japanese devices draw every toolkit label in the
// system font (the game's own faces have no glyphs for them); the offset is 0 there.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/text/TextAlignment.h"
#include "engine/scene/Label.h"
#include "framework/text/FontRecord.h"

namespace dunedig {

class VORLA_LabelTTF : public engine::Label {
public:
    /// Font name the system-font labels ask for; never a file.
    static constexpr const char* kSystemFontName = "dummy";
    /// The share of their size that texts shrinking to fit their plates go down to at the most
    /// (smaller would no longer read at a glance).
    static constexpr float kSmallestTextShare = 0.6f;

    /// Centred, no box. `size` in points; `shadow` adds the toolkit's soft shadow.
    /// Autoreleased; null only when the size is not positive. A record's face that cannot be
    /// opened gives way to its second face, else to the system font (one line on stderr
    /// names each such face once); with no font at all the label measures nothing.
    static VORLA_LabelTTF* create(const std::string& text, const _csFont& font, float size, bool shadow);
    /// As above inside `boxSize` (zero sides: no box in that direction), aligned by
    /// `hAlignment` across and to the top of the box.
    static VORLA_LabelTTF* create(const std::string& text, const _csFont& font, float size, bool shadow,
                                  const engine::Size2& boxSize, engine::TextHAlignment hAlignment);

    /// True for the language codes whose labels use the system font ("zh", "ru", "ko", "ja").
    static bool usesSystemFont(const std::string& languageCode);

    bool init(const std::string& text, const _csFont& font, float size, bool shadow, const engine::Size2& boxSize,
              engine::TextHAlignment hAlignment);

    /// True when the text fits `plate` (points, label space): no line wider than it, no taller
    /// than it (a zero height: any height), and no word wider (the box would break it inside).
    bool fitsIn(const engine::Size2& plate);
    /// Steps the font size down until fitsIn(plate), to `floorSize` at the least, the offset
    /// following. True when it fits. A translation that runs longer than the English text
    /// stays on its plate, shrunk, rather than spilling over what lies beside it.
    bool shrinkToFit(const engine::Size2& plate, float floorSize);

    /// Points to add to the y of a position computed from box sizes (record factor x size).
    float getOffset() const { return offset_; }
    void setOffset(float offset) { offset_ = offset; }

private:
    void reportUnusableFont(const std::string& file);

    float offset_ = 0.f;
};

}  // namespace dunedig
