#pragma once
// What the catalogue builds for each SceneTypes value. Pages that are not built
// yet are stand-ins; a page's author replaces its stand-in line in PageTable.cpp
// with the page's own factory.

namespace dunedig {

/// Fills the scene catalogue; call once at start, before the first page change.
void installPageTable();

}  // namespace dunedig
