#pragma once
// What the catalogue builds for each SceneTypes value: the real page where it has
// been built, a stand-in (PlaceholderPageLayer) for the others. A page's author
// adds its factory to installPageTable in PageTable.cpp.

namespace dunedig {

/// Fills the scene catalogue; call once at start, before the first page change.
void installPageTable();

/// Puts a stand-in behind every value, real pages or not (tests of the stand-ins).
void installStandInPages();

}  // namespace dunedig
