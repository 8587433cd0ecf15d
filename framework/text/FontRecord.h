#pragma once
// The toolkit's font records: which font file a label uses and how far its
// glyphs sit from the middle of a box computed for them.

#include <array>
#include <string>

namespace dunedig {

/// A font file with the vertical offset it needs, as a factor of the font size
/// (LuckiestGuy draws high, so its factor is negative). The second pair is kept
/// for records shared with other programs; labels read only the first.
struct _csFont {
    std::string fontFile;
    float offsetFactor = 0.f;
    std::string fontFile2;
    float offsetFactor2 = 0.f;
};

/// The display face with the bold text face as its second pair: message boxes.
inline const _csFont kFontLuckiestGuyTrebuchetBold{"LuckiestGuy.ttf", -0.1f, "Trebuchet MS Bold.ttf", 0.05f};
/// The display face alone.
inline const _csFont kFontLuckiestGuy{"LuckiestGuy.ttf", -0.1f, "LuckiestGuy.ttf", -0.1f};
/// The text face: notebook descriptions, the parents' page.
inline const _csFont kFontTrebuchet{"Trebuchet MS.ttf", 0.05f, "Trebuchet MS.ttf", 0.05f};
/// The script face of the find titles.
inline const _csFont kFontBillabong{"billabong.ttf", 0.05f, "billabong.ttf", 0.05f};

/// Every record above, in that order.
inline const std::array<const _csFont*, 4> kFontRecords{&kFontLuckiestGuyTrebuchetBold, &kFontLuckiestGuy,
                                                        &kFontTrebuchet, &kFontBillabong};

}  // namespace dunedig
