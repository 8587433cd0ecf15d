#pragma once
// Which entrance page a site key opens, and the map's view kept while a site is played.

#include <optional>

#include "engine/base/Geometry.h"
#include "game/SceneCatalogue.h"

namespace dunedig {

/// The entrance page of a site key: 1, 5, 9, 13 pyramid; 2, 6, 10, 14 sphinx;
/// 3, 7, 11 ground; 4, 8, 12 mountain. Nothing for any other key.
std::optional<SceneTypes> entrancePageForSite(int key);

/// The map's zoom and top-left position, as stored under "Map_ZOOM", "Map_POSX", "Map_POSY".
struct SavedMapView {
    float zoom = 0.f;
    engine::Point2 position;
};

namespace mapkeys {
inline constexpr const char* kExist = "Map_EXIST";
inline constexpr const char* kZoom = "Map_ZOOM";
inline constexpr const char* kPosX = "Map_POSX";
inline constexpr const char* kPosY = "Map_POSY";
}  // namespace mapkeys

/// The stored view, or nothing when "Map_EXIST" is not true. A stored view whose zoom is
/// not a positive finite number, or whose position is not finite, counts as none.
std::optional<SavedMapView> readSavedMapView();
/// Stores the view with "Map_EXIST" true and flushes.
void storeSavedMapView(const SavedMapView& view);
/// Stores "Map_EXIST" false and flushes; the other keys keep their last values.
void forgetSavedMapView();

}  // namespace dunedig
