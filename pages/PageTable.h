#pragma once
// What the catalogue builds for each SceneTypes value: every value names a page of its own.
// A page's author adds its factory to installPageTable in PageTable.cpp.

namespace dunedig {

/// Fills the scene catalogue (the nine pages and the opener of the parents' area); call
/// once at start, before the first page change.
void installPageTable();

}  // namespace dunedig
