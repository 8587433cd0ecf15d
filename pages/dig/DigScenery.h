#pragma once
// The four sceneries of the dig page, chosen by the site key: pyramid for keys
// 1, 5, 9, 13, sphinx for 2, 6, 10, 14, open ground for 3, 7, 11 and mountain for
// 4, 8, 12 (every fourth key alike). Each names its pictures, its trench layout
// and the colours of the dust and debris a pickaxe raises there.

#include <string>

#include "engine/base/Color.h"

namespace dunedig {

struct DigScenery {
    /// The word in the hole pictures' names ("bg_" + word + "_buco01_00.png").
    const char* word;
    /// Picture bases before the screen-ratio suffix: background ".jpg", front layer ".png".
    const char* background;
    const char* frontLayer;
    const char* layoutFile;
    engine::Color4 debrisStart;
    engine::Color4 debrisEnd;
    engine::Color4 dustStart;
    engine::Color4 dustEnd;
};

/// The scenery of site `key`; any integer picks one (by its remainder of 4).
const DigScenery& sceneryForKey(int key);

/// "bg_" + word + "_buco0" + style + "_0" + stage + ".png"; style 1 or 2, stage 0..5.
std::string holePictureName(const DigScenery& scenery, int style, int stage);

}  // namespace dunedig
