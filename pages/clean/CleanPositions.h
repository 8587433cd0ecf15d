#pragma once
// The piece layout of the cleaning page, read from the read-only asset
// "CleanPositions.xml": for each site key the top-left corner of every piece of its
// find, in the pixel space of the table picture with y up, and one size factor for
// all of that site's pieces.

#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace dunedig {

inline constexpr std::string_view kCleanPositionsAsset = "CleanPositions.xml";

struct CleanSiteLayout {
    /// Top-left corners in table-picture pixels (y up), in piece order: corner n is piece n + 1.
    std::vector<engine::Point2> corners;
    /// Size factor of the site's pieces; 0 when the file gives none (the pieces then
    /// draw at no size and cannot be hit).
    float scale = 0.f;
};

/// Every "position" of every "positions/key" whose "id" is `siteKey`, in document
/// order (a missing "xValue" or "yValue" reads as 0), and the "scale" of the first such
/// key. No corners and scale 0 when the asset is missing, does not parse or has no
/// entry for the key.
CleanSiteLayout readCleanLayout(int siteKey, std::string_view assetName = kCleanPositionsAsset);

/// The same from the bytes of such a file.
CleanSiteLayout parseCleanLayout(std::string_view xml, int siteKey);

/// `corner` (table-picture pixels) on a screen of `screen` showing the table picture of
/// `picture` pixels stretched over it; `corner` itself when the picture has no size.
engine::Point2 tableToScreen(engine::Point2 corner, engine::Size2 picture, engine::Size2 screen);

}  // namespace dunedig
